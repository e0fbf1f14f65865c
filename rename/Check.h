#pragma once
// Before an apply: which in-use rows it would not carry out, and why. The check and the apply
// plan through the same call, so they reach the same verdict on every row whose file nothing
// else touches in between.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FileList.h"
#include "Plan.h"

namespace varnel {

// A row the apply would mark "X", and why.
struct RowCheck {
  int row;
  RowVerdict verdict;
};

struct NameCheck {
  int inUse = 0;                  // rows the apply would work on
  std::vector<RowCheck> failing;  // in row order
};

// The in-use rows of a list copied, to be checked on another thread while the list changes:
// each folder once, the names in blocks of a megabyte, a new name that is the old one not again.
class RowSnapshot {
 public:
  explicit RowSnapshot(const FileList& list);

  // The rows as the planner takes them, viewing this snapshot's bytes, which must outlive them;
  // once.
  std::vector<PlanItem> TakeItems();

 private:
  static constexpr std::size_t kSameName = ~std::size_t{0};
  struct Row {
    const char* names;  // the old name, then the new name
    std::size_t oldSize;
    std::size_t newSize;  // kSameName: the new name is the old one
    int row;
    std::uint32_t folder;  // in folders_
  };

  // Copies the names into the last block, or a new one: blocks never move, so that no name is
  // copied twice and little room is left unused, where a growing buffer would for a while hold
  // its bytes twice.
  const char* Keep(std::string_view oldName, std::string_view newName);

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;       // where the next names go in the last block
  std::size_t blockLeft_ = 0;  // room left there
  std::vector<std::string> folders_;
  std::vector<Row> rows_;
};

// Every in-use row of list, in row order, as the planner takes them, viewing the list's names.
std::vector<PlanItem> ReadRequests(const FileList& list);

// Plans the items against the disk as it is now (DiskProbe: a folder that many rows share is
// listed once).
RenamePlan PlanOnDisk(std::vector<PlanItem> items);

// Every in-use row of list that an apply now would mark "X". Reads the disk, changes nothing.
NameCheck CheckNewNames(const FileList& list);

// The same for the rows of a snapshot, on any thread.
NameCheck CheckNewNames(RowSnapshot snapshot);

}  // namespace varnel
