// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The existence questions of one plan, answered in few system calls: a folder that many rows
// share is listed once and its names looked up in memory; any other path gets one lstat.
// What it answers is the disk as it was when the probe was made; the renames refuse to replace
// whatever appears later.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rename/FileIdentity.h"
#include "rename/Plan.h"

namespace varnel {

class DiskProbe {
 public:
  // Lists each folder that at least kMinRowsToList requests share, unless it holds more than
  // kEntriesPerRow entries per row: one lstat per question is cheaper then. Views the requests'
  // folders and old names, which must stay where they are while it answers (moved, they do).
  // Told to stop, it lists no further and is to be dropped unasked. Keeps the identity that the
  // listing gives of each row's file, 8 bytes a row.
  explicit DiskProbe(const PlanRequests& requests, StopToken stop = {});

  // Whether anything (file, folder, dangling link) is at folder + name. Asked from one thread.
  bool Exists(std::string_view folder, std::string_view name);

  // A hint that folder + name will be asked about soon: the memory its answer needs is asked
  // for meanwhile. At a million names a listing no longer fits any cache, and each look would
  // otherwise wait for memory.
  void Prefetch(std::string_view folder, std::string_view name);

  // The identity of the file of the requests' item (at folder + name) as far as the probe knows
  // it without a system call: as the listing found it (unknown where the folder's listing gives
  // other inode numbers than lstat), or as the look of the last Exists found it
  // when that asked about the same name, which is kept for the item from then on; byListedName,
  // when given, says whether the listing had it under exactly that name. An item whose name the
  // listing gave is answered from its place in the probe's record, without a look into the table:
  // at a million rows each look waits for memory three times.
  FileIdentity KnownIdentity(std::size_t item, std::string_view folder, std::string_view name,
                             bool* byListedName = nullptr);
  // The same, or else as IdentityAt finds it now.
  FileIdentity Identity(std::size_t item, std::string_view folder, std::string_view name);

  static constexpr std::size_t kMinRowsToList = 16;
  static constexpr std::size_t kEntriesPerRow = 20;

 private:
  // The names of one folder in an open-addressing table keyed by a hash of the name with
  // ASCII letters in small case: one look finds the name itself, or a name that differs from
  // it in case only, which a disk that ignores case would take for it. The rows' old names go
  // in first, viewed where the rows keep them, and the listing marks those it finds: only the
  // folder's other names are copied, where a copy of every name cost 30 MB at a million.
  struct Listing {
    static constexpr std::uint32_t kEmpty = 0xffffffff;
    static constexpr std::uint32_t kRowName = 0x80000000;  // with the item's index
    static constexpr std::uint32_t kOnDisk = 1;            // the lowest bit of a slot's hash
    // Names are kept in blocks that never move, where one growing string would copy them over
    // and over and, while it grows, hold them twice. Most folders copy a few names or none, so
    // the first block is small and each next one twice the last, up to kBlockBytes.
    static constexpr unsigned kBlockBits = 20;
    static constexpr std::size_t kBlockBytes = std::size_t{1} << kBlockBits;
    static constexpr std::size_t kFirstBlockBytes = 1024;
    // 8 bytes: at a million names the table costs 13 MB.
    struct Slot {
      std::uint32_t hash = 0;       // the high bits of the name's hash, kOnDisk in the lowest
      std::uint32_t name = kEmpty;  // kRowName | an item, or where its copy is in the blocks
    };
    enum class Found : unsigned char { No, Exactly, InCaseOnly };

    // Sizes the table for names names.
    void Reserve(std::size_t names);
    // Names are added kBatch at a time, so that the memory of all is asked for before any
    // waits for it.
    static constexpr std::size_t kBatch = 32;
    // Adds the old names of rows[first] to rows[end - 1], each unless a row added it already.
    void AddRows(std::size_t first, std::size_t end);
    // AddEntry for each name of batch that starts at one of starts; false when one was not.
    bool AddEntries(const std::string& batch, const std::vector<std::size_t>& starts,
                    const std::vector<std::uint64_t>& inodes);
    // Marks a row's name as on disk, keeping its inode when inodes are kept, or adds a copy of
    // name; false when the copies outgrow the slots' offsets.
    bool AddEntry(std::string_view name, std::uint64_t hash, std::uint64_t inode);
    // The first row whose name hash may find, or kEmpty.
    std::uint32_t FirstRowAt(std::uint64_t hash) const;
    Found Find(std::string_view name, std::uint64_t hash) const;
    void Prefetch(std::uint64_t hash) const;
    // Asks for the name of the first slot that hash may find: the slot itself must be in the
    // cache by now, or this waits for it.
    void PrefetchName(std::uint64_t hash) const;

    std::string_view NameOf(Slot slot) const;
    // The slot whose name is exactly name, or of the empty slot where it would go.
    std::size_t Look(std::string_view name, std::uint64_t hash) const;
    void Insert(Slot slot, std::uint64_t hash);
    void Grow();

    const PlanItem* rows = nullptr;
    std::size_t rowCount = 0;  // of rows in this folder
    // By item, like rows: the inode the listing gave the item's name.
    std::uint64_t* inodes = nullptr;
    std::uint64_t device = 0;  // the folder's
    // Whether the listing gave another inode number than lstat does: then the listing gives no
    // identity.
    bool inodesDisagree = false;
    // Each copied name ended by a zero byte, which no name holds; the rest of a block too short
    // for the next name is left unused.
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t blockBytes = 0;  // of the last block
    std::size_t blockLeft = 0;   // room left there
    std::size_t used = 0;        // slots
    std::vector<Slot> slots;
  };
  struct FolderHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view folder) const {
      return std::hash<std::string_view>()(folder);
    }
  };

  // The listing of folder, or null when it was not listed.
  const Listing* ListingOf(std::string_view folder);

  std::unordered_map<std::string, Listing, FolderHash, std::equal_to<>> listed_;
  std::vector<std::uint64_t> inodes_;  // by item; 0 where no listing gave its name
  // What the last lstat of Exists found, and of which name.
  std::string_view lookedFolder_, lookedName_;
  FileIdentity looked_;
  // By item, once an item's file was known from such a look; empty until then.
  std::vector<FileIdentity> lookedOf_;
  std::size_t itemCount_ = 0;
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
