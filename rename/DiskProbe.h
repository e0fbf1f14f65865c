#pragma once
// The existence questions of one plan, answered in few system calls: a folder that many rows
// share is listed once and its names looked up in memory; any other path gets one lstat.
// What it answers is the disk as it was when the probe was made; the renames refuse to replace
// whatever appears later.

#include <cstdint>
#include <memory>
#include <new>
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

  // A hint that folder + name will be asked about soon: the memory its answer needs is asked
  // for meanwhile. At a million names a listing no longer fits any cache, and each look would
  // otherwise wait for memory.
  void Prefetch(std::string_view folder, std::string_view name);

  static constexpr std::size_t kMinRowsToList = 16;
  static constexpr std::size_t kEntriesPerRow = 20;

 private:
  // The names of one folder in an open-addressing table keyed by a hash of the name with
  // ASCII letters in small case: one look finds the name itself, or a name that differs from
  // it in case only, which a disk that ignores case would take for it.
  struct Listing {
    static constexpr std::uint32_t kEmpty = 0xffffffff;
    // Names are kept in blocks that never move, where one growing string would copy them over
    // and over and, while it grows, hold them twice.
    // A block fills one large page where the system has them: names are compared at random.
    static constexpr unsigned kBlockBits = 21;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << kBlockBits;
    static constexpr std::align_val_t kBlockAlignment{kBlockBytes};
    struct FreeBlock {
      void operator()(char* block) const { ::operator delete[](block, kBlockAlignment); }
    };
    // 8 bytes: at a million names the table costs 16 MB.
    struct Slot {
      std::uint32_t hash = 0;        // the high bits of the name's hash
      std::uint32_t begin = kEmpty;  // of the name: its block, then its offset there
    };
    enum class Found : unsigned char { No, Exactly, InCaseOnly };
    // Adds a name to the blocks; false when the names outgrow the slots' offsets.
    bool Keep(std::string_view name);
    // Makes the table of every name kept.
    void Index();
    Found Find(std::string_view name, std::uint64_t hash) const;
    void Prefetch(std::uint64_t hash) const;
    // Asks for the name of the first slot that hash may find: the slot itself must be in the
    // cache by now, or this waits for it.
    void PrefetchName(std::uint64_t hash) const;
    void Insert(std::uint64_t hash, std::uint32_t begin);
    const char* NameAt(std::uint32_t begin) const {
      return blocks[begin >> kBlockBits].get() + (begin & (kBlockBytes - 1));
    }

    // Each name ended by a zero byte, which no name holds; the rest of a block too short for
    // the next name is left unused.
    std::vector<std::unique_ptr<char[], FreeBlock>> blocks;
    std::size_t blockLeft = 0;  // room left in the last block
    std::size_t count = 0;      // of names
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
  // The last hints, whose names are asked for kNameLag hints after their slots.
  static constexpr std::size_t kNameLag = 8;
  struct Hint {
    const Listing* listing = nullptr;
    std::uint64_t hash = 0;
  };
  Hint hints_[kNameLag];
  std::size_t hintCount_ = 0;
};

}  // namespace varnel
