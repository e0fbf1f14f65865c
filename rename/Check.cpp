#include "Check.h"

#include <algorithm>
#include <unordered_map>

#include "DiskProbe.h"
#include "NewNameCheck.h"

namespace varnel {
namespace {

// Temporary names start with a dot, so that file managers hide them, and name their maker.
constexpr const char* kTempPrefix = ".varnel-tmp-";

// Sized exactly: at a million rows, growing by doubling would hold half again as much.
std::size_t CountInUse(const FileList& list) {
  std::size_t inUse = 0;
  for (int row = 1; row < list.RowCount(); ++row) inUse += list.InUse(row);
  return inUse;
}

NameCheck CheckPlan(const RenamePlan& plan) {
  NameCheck check;
  check.inUse = static_cast<int>(plan.items.size());
  for (const PlanItem& item : plan.items)
    if (item.verdict != RowVerdict::Goes && item.verdict != RowVerdict::KeepsName)
      check.failing.push_back({item.row, item.verdict});
  return check;
}

}  // namespace

// One pass over the list, writing little: the window waits for it. The views the planner takes
// are made on the thread that checks (TakeItems).
RowSnapshot::RowSnapshot(const FileList& list) {
  rows_.reserve(static_cast<std::size_t>(list.RowCount()));
  // The list keeps each folder once, so one string of it is one folder; rows of one folder
  // mostly come in runs.
  std::unordered_map<const char*, std::uint32_t> folderNumbers;
  const char* lastFolder = nullptr;
  std::uint32_t lastNumber = 0;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row)) continue;
    const std::string_view folder = list.Cells(FolderColumn, row);
    if (folder.data() != lastFolder) {
      lastFolder = folder.data();
      const auto [number, added] =
          folderNumbers.try_emplace(lastFolder, static_cast<std::uint32_t>(folders_.size()));
      if (added) folders_.emplace_back(folder);
      lastNumber = number->second;
    }
    const std::string_view oldName = list.Cells(DiskNameColumn, row);
    const std::string_view newName = list.Cells(NewNameColumn, row);
    // The list keeps a new name that is the disk name in the same bytes.
    const bool alike = oldName.data() == newName.data() || oldName == newName;
    rows_.push_back({Keep(oldName, alike ? std::string_view() : newName), oldName.size(),
                     alike ? kSameName : newName.size(), row, lastNumber});
  }
}

const char* RowSnapshot::Keep(std::string_view oldName, std::string_view newName) {
  constexpr std::size_t kBlockBytes = 1 << 20;
  const std::size_t size = oldName.size() + newName.size();
  if (size > blockLeft_) {
    blockLeft_ = std::max(size, kBlockBytes);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockLeft_));
    next_ = blocks_.back().get();
  }
  char* const at = next_;
  std::ranges::copy(newName, std::ranges::copy(oldName, at).out);
  next_ += size;
  blockLeft_ -= size;
  return at;
}

std::vector<PlanItem> RowSnapshot::TakeItems() {
  std::vector<PlanItem> items;
  items.reserve(rows_.size());
  for (const Row& row : rows_) {
    const std::string_view oldName(row.names, row.oldSize);
    const std::string_view newName =
        row.newSize == kSameName ? oldName : std::string_view(row.names + row.oldSize, row.newSize);
    items.emplace_back(row.row, folders_[row.folder], oldName, newName);
  }
  std::vector<Row>().swap(rows_);
  return items;
}

std::vector<PlanItem> ReadRequests(const FileList& list) {
  std::vector<PlanItem> items;
  items.reserve(CountInUse(list));
  for (int row = 1; row < list.RowCount(); ++row)
    if (list.InUse(row))
      items.emplace_back(row, list.Cells(FolderColumn, row), list.Cells(DiskNameColumn, row),
                         list.Cells(NewNameColumn, row));
  return items;
}

RenamePlan PlanOnDisk(std::vector<PlanItem> items) {
  DiskProbe probe(items);
  // The probe views the items' names where they are; moved into the plan, they stay there.
  return PlanRenames(
      std::move(items),
      [&probe](std::string_view folder, std::string_view name) {
        return probe.Exists(folder, name);
      },
      PlanRules{HostNewNameRules(), kTempPrefix},
      [&probe](std::string_view folder, std::string_view name) { probe.Prefetch(folder, name); });
}

NameCheck CheckNewNames(const FileList& list) { return CheckPlan(PlanOnDisk(ReadRequests(list))); }

NameCheck CheckNewNames(RowSnapshot snapshot) {
  return CheckPlan(PlanOnDisk(snapshot.TakeItems()));
}

}  // namespace varnel
