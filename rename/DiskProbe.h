#pragma once
// The existence questions of one plan, answered in few system calls: a folder that many rows
// share is listed once and its names looked up in memory; any other path gets one lstat.
// What it answers is the disk as it was when the probe was made; the renames refuse to replace
// whatever appears later.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Plan.h"

namespace varnel {

class DiskProbe {
 public:
  // Lists each folder that at least kMinRowsToList requests share, unless it holds more than
  // kEntriesPerRow entries per row: one lstat per question is cheaper then.
  explicit DiskProbe(const std::vector<PlanItem>& items);

  // Whether anything (file, folder, dangling link) is at folder + name. Asked from one thread.
  bool Exists(std::string_view folder, std::string_view name);

  static constexpr std::size_t kMinRowsToList = 16;
  static constexpr std::size_t kEntriesPerRow = 20;

 private:
  // The names of one folder in an open-addressing table keyed by a hash of the name with
  // ASCII letters in small case: one look finds the name itself, or a name that differs from
  // it in case only, which a disk that ignores case would take for it.
  struct Listing {
    static constexpr std::uint32_t kEmpty = 0xffffffff;
    // 8 bytes: at a million names the table costs 16 MB.
    struct Slot {
      std::uint32_t hash = 0;        // the high bits of the name's hash
      std::uint32_t begin = kEmpty;  // of the name in names
    };
    enum class Found : unsigned char { No, Exactly, InCaseOnly };
    Found Find(std::string_view name) const;
    void Insert(std::string_view name, std::uint32_t begin);

    std::string names;  // every name, each ended by a zero byte, which no name holds
    std::vector<Slot> slots;
  };
  struct FolderHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view folder) const {
      return std::hash<std::string_view>()(folder);
    }
  };

  void List(const std::string& folder, std::size_t rows);
  // The listing of folder, or null when it was not listed.
  const Listing* ListingOf(std::string_view folder);

  std::unordered_map<std::string, Listing, FolderHash, std::equal_to<>> listed_;
  // The folder asked about last, and its listing: questions come in runs of one folder.
  std::string_view lastFolder_;
  const Listing* lastListing_ = nullptr;
  std::string path_;  // a path asked of the system, reused
};

}  // namespace varnel
