// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/DiskProbe.h"

#include <algorithm>
#include <cstring>

#include "rename/LargePages.h"
#include "rename/NewNameCheck.h"
#include "rename/PlatformRename.h"
#include "rename/TableSlots.h"

namespace varnel {
namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;

// The ASCII capitals among the eight bytes of word in small case, all eight at once: a byte
// below 0x80 is a capital when adding 0x3f carries into its top bit and adding 0x25 does not.
std::uint64_t FoldedWord(std::uint64_t word) {
  const std::uint64_t low = word & (0x7f * kEachByte);
  const std::uint64_t fromA = low + (0x80 - 'A') * kEachByte;
  const std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kEachByte;
  const std::uint64_t capitals = fromA & ~pastZ & ~word & (0x80 * kEachByte);
  return word | capitals >> 2;
}

// A hash of the name with ASCII letters in small case, taken eight bytes at a time: at a million
// names a byte at a time cost more than the wait for the table. The high bits are mixed into the
// low ones that pick the slot, so that names that differ in one digit do not crowd one corner.
std::uint64_t FoldedHash(std::string_view name) {
  std::uint64_t hash = name.size() * 0x9e3779b97f4a7c15ull;
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + at, 8);
    hash = (hash ^ FoldedWord(word)) * 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 31;
  }
  if (at < name.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, name.data() + at, name.size() - at);
    hash = (hash ^ FoldedWord(word)) * 0xbf58476d1ce4e5b9ull;
  }
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  return hash ^ (hash >> 33);
}

// Windows ignores the case of every letter, and the table folds ASCII letters only: there a name
// with any other letter that the table does not find is left to the disk.
#ifdef _WIN32
constexpr bool kFoldsEveryLetter = true;
#else
constexpr bool kFoldsEveryLetter = false;
#endif

bool IsAscii(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The end of the items from run on that have the folder number of items[run].
std::size_t EndOfRun(const std::vector<PlanItem>& items, std::size_t run) {
  std::size_t end = run + 1;
  while (end < items.size() && items[end].folder == items[run].folder) ++end;
  return end;
}

// A slot's place comes from the low half of a name's hash; the high half is kept in the slot.
std::size_t FirstSlotOf(std::uint64_t hash, std::size_t slots) {
  return FirstSlot(static_cast<std::uint32_t>(hash), slots);
}

}  // namespace

DiskProbe::DiskProbe(const PlanRequests& requests, StopToken stop) {
  // Rows of one folder come in runs, each run of one folder number: counted run by run, then
  // their names added run by run.
  const std::vector<PlanItem>& items = requests.items;
  itemCount_ = items.size();
  std::unordered_map<std::string_view, std::size_t> rowsIn;
  for (std::size_t run = 0, end = 0; run < items.size(); run = end) {
    const std::string_view folder = requests.Folder(items[run]);
    end = EndOfRun(items, run);
    rowsIn[folder] += end - run;
  }
  for (const auto& [folder, rows] : rowsIn) {
    if (rows < kMinRowsToList) continue;
    if (inodes_.empty()) inodes_.resize(items.size());
    Listing& listing = listed_[std::string(folder)];
    listing.rows = items.data();
    listing.inodes = inodes_.data();
    listing.rowCount = rows;
    listing.Reserve(rows);
  }
  for (std::size_t run = 0, end = 0; run < items.size(); run = end) {
    const std::string_view folder = requests.Folder(items[run]);
    end = EndOfRun(items, run);
    const auto listing = listed_.find(folder);
    if (listing == listed_.end()) continue;
    for (std::size_t first = run; first < end && !stop.Stopped(); first += Listing::kBatch)
      listing->second.AddRows(first, std::min(end, first + Listing::kBatch));
    if (stop.Stopped()) return;
  }
  std::string batch;                  // names listed, each ended by a zero byte
  std::vector<std::size_t> starts;    // of each in batch
  std::vector<std::uint64_t> inodes;  // of each in batch
  std::uint64_t inode = 0;
  for (auto listing = listed_.begin(); listing != listed_.end() && !stop.Stopped();) {
    bool fits = true;
    const auto addBatch = [&] {
      // Once told to stop, or once the names no longer fit, the folder is listed no further.
      fits = fits && !stop.Stopped() && listing->second.AddEntries(batch, starts, inodes);
      batch.clear();
      starts.clear();
      inodes.clear();
      return fits;
    };
    // The working folder is the empty path, which no lstat answers.
    if (const auto folder = FolderIdentity(listing->first)) listing->second.device = folder->first;
    std::string firstName;  // the first name listed with an inode number, and that number
    std::uint64_t firstInode = 0;
    const bool listed = ListFolder(
        listing->first, listing->second.rowCount * kEntriesPerRow,
        [&](std::string_view name) {
          if (firstInode == 0 && inode != 0) {
            firstInode = inode;
            firstName = name;
          }
          starts.push_back(batch.size());
          inodes.push_back(inode);
          batch.append(name).push_back('\0');
          return starts.size() < Listing::kBatch || addBatch();
        },
        &inode);
    addBatch();
    // FAT and exFAT through FUSE, and overlayfs over two file systems, list other inode numbers
    // than lstat gives: one look tells such a folder.
    FileIdentity first;
    path_.assign(listing->first).append(firstName);
    listing->second.inodesDisagree =
        firstInode != 0 && PathExists(path_, &first) && first.inode != firstInode;
    // A folder whose names would not fit the table's offsets is asked name by name.
    listing = listed && fits ? std::next(listing) : listed_.erase(listing);
  }
}

void DiskProbe::Listing::Reserve(std::size_t names) { SizeLargeTable(slots, SlotsFor(names)); }

std::string_view DiskProbe::Listing::NameOf(Slot slot) const {
  if (slot.name & kRowName) return rows[slot.name & ~kRowName].oldName;
  const char* const copy = blocks[slot.name >> kBlockBits].get() + (slot.name & (kBlockBytes - 1));
  return copy;
}

std::size_t DiskProbe::Listing::Look(std::string_view name, std::uint64_t hash) const {
  const auto high = static_cast<std::uint32_t>(hash >> 32) & ~kOnDisk;
  std::size_t i = FirstSlotOf(hash, slots.size());
  for (; slots[i].name != kEmpty; i = NextSlot(i, slots.size())) {
    if ((slots[i].hash & ~kOnDisk) != high) continue;
    const std::string_view there = NameOf(slots[i]);
    // A row asking for its own name views the very bytes the slot does.
    if ((there.data() == name.data() && there.size() == name.size()) || there == name) break;
  }
  return i;
}

void DiskProbe::Listing::Insert(Slot slot, std::uint64_t hash) {
  std::size_t i = FirstSlotOf(hash, slots.size());
  while (slots[i].name != kEmpty) i = NextSlot(i, slots.size());
  slots[i] = slot;
  ++used;
}

void DiskProbe::Listing::Grow() {
  std::vector<Slot> old;
  old.swap(slots);
  SizeLargeTable(slots, old.size() * 2);
  used = 0;
  for (const Slot slot : old)
    if (slot.name != kEmpty) Insert(slot, FoldedHash(NameOf(slot)));
}

void DiskProbe::Listing::AddRows(std::size_t first, std::size_t end) {
  std::uint64_t hashes[kBatch];
  for (std::size_t item = first; item < end; ++item) {
    hashes[item - first] = FoldedHash(rows[item].oldName);
    Prefetch(hashes[item - first]);
  }
  for (std::size_t item = first; item < end; ++item) {
    // An empty name is refused before any question is asked.
    const std::string_view name = rows[item].oldName;
    if (name.empty()) continue;
    const std::uint64_t hash = hashes[item - first];
    const std::size_t i = Look(name, hash);
    if (slots[i].name != kEmpty) continue;
    slots[i] = {static_cast<std::uint32_t>(hash >> 32) & ~kOnDisk,
                kRowName | static_cast<std::uint32_t>(item)};
    ++used;
  }
}

bool DiskProbe::Listing::AddEntries(const std::string& batch,
                                    const std::vector<std::size_t>& starts,
                                    const std::vector<std::uint64_t>& inodes) {
  // Each name of the batch waits for its slot, for the row whose name the slot views, and for
  // that name: asked for all names at once, step by step, the memory comes while the others
  // ask, where name by name each would wait three times.
  std::uint64_t hashes[kBatch];
  const auto nameAt = [&](std::size_t k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] - 1 : batch.size() - 1;
    return std::string_view(batch).substr(starts[k], end - starts[k]);
  };
  for (std::size_t k = 0; k < starts.size(); ++k) {
    hashes[k] = FoldedHash(nameAt(k));
    Prefetch(hashes[k]);
  }
  for (std::size_t k = 0; k < starts.size(); ++k)
    if (const std::uint32_t row = FirstRowAt(hashes[k]); row != kEmpty)
      __builtin_prefetch(&rows[row]);
  for (std::size_t k = 0; k < starts.size(); ++k)
    if (const std::uint32_t row = FirstRowAt(hashes[k]); row != kEmpty)
      __builtin_prefetch(rows[row].oldName.data());
  for (std::size_t k = 0; k < starts.size(); ++k)
    if (!AddEntry(nameAt(k), hashes[k], inodes[k])) return false;
  return true;
}

std::uint32_t DiskProbe::Listing::FirstRowAt(std::uint64_t hash) const {
  const auto high = static_cast<std::uint32_t>(hash >> 32) & ~kOnDisk;
  for (std::size_t i = FirstSlotOf(hash, slots.size()); slots[i].name != kEmpty;
       i = NextSlot(i, slots.size()))
    if ((slots[i].hash & ~kOnDisk) == high && (slots[i].name & kRowName))
      return slots[i].name & ~kRowName;
  return kEmpty;
}

bool DiskProbe::Listing::AddEntry(std::string_view name, std::uint64_t hash, std::uint64_t inode) {
  const std::size_t i = Look(name, hash);
  if (slots[i].name != kEmpty) {
    slots[i].hash |= kOnDisk;
    if (slots[i].name & kRowName) inodes[slots[i].name & ~kRowName] = inode;
    return true;
  }
  if (name.size() >= kBlockBytes) return false;
  if (name.size() >= blockLeft) {
    if (blocks.size() == kRowName >> kBlockBits) return false;
    blockBytes = std::min(kBlockBytes, std::max(2 * blockBytes, kFirstBlockBytes));
    while (blockBytes <= name.size()) blockBytes *= 2;
    blocks.push_back(std::make_unique_for_overwrite<char[]>(blockBytes));
    blockLeft = blockBytes;
  }
  // Offsets count as if every block had kBlockBytes, so that a smaller one leaves a gap.
  const std::size_t filled = blockBytes - blockLeft;
  const std::size_t offset = (blocks.size() - 1) * kBlockBytes + filled;
  char* const copy = blocks.back().get() + filled;
  std::memcpy(copy, name.data(), name.size());
  copy[name.size()] = '\0';
  blockLeft -= name.size() + 1;
  const Slot slot{static_cast<std::uint32_t>(hash >> 32) | kOnDisk,
                  static_cast<std::uint32_t>(offset)};
  if (PastLoad(used + 1, slots.size())) {
    Grow();
    Insert(slot, hash);
  } else {
    slots[i] = slot;
    ++used;
  }
  return true;
}

void DiskProbe::Listing::Prefetch(std::uint64_t hash) const {
  __builtin_prefetch(&slots[FirstSlotOf(hash, slots.size())]);
}

void DiskProbe::Listing::PrefetchName(std::uint64_t hash) const {
  const auto high = static_cast<std::uint32_t>(hash >> 32) | kOnDisk;
  for (std::size_t i = FirstSlotOf(hash, slots.size()); slots[i].name != kEmpty;
       i = NextSlot(i, slots.size())) {
    if (slots[i].hash == high) {
      if (slots[i].name & kRowName)
        __builtin_prefetch(&rows[slots[i].name & ~kRowName]);
      else
        __builtin_prefetch(NameOf(slots[i]).data());
      return;
    }
  }
}

DiskProbe::Listing::Found DiskProbe::Listing::Find(std::string_view name,
                                                   std::uint64_t hash) const {
  const auto high = static_cast<std::uint32_t>(hash >> 32) | kOnDisk;
  Found found = Found::No;
  // A row's name that the folder does not hold answers for no name.
  for (std::size_t i = FirstSlotOf(hash, slots.size()); slots[i].name != kEmpty;
       i = NextSlot(i, slots.size())) {
    if (slots[i].hash != high) continue;
    const std::string_view there = NameOf(slots[i]);
    if ((there.data() == name.data() && there.size() == name.size()) || there == name)
      return Found::Exactly;
    found = Found::InCaseOnly;  // or a collision of hashes: the disk tells
  }
  return found;
}

const DiskProbe::Listing* DiskProbe::ListingOf(std::string_view folder) {
  if (folder.data() != lastFolder_.data() || folder.size() != lastFolder_.size()) {
    const auto listed = listed_.find(folder);
    lastListing_ = listed == listed_.end() ? nullptr : &listed->second;
    lastFolder_ = folder;
  }
  return lastListing_;
}

bool DiskProbe::Exists(std::string_view folder, std::string_view name) {
  const Listing* listing = ListingOf(folder);
  // A name with a separator in it lies in another folder than the one listed; no name on disk
  // holds a zero byte.
  if (listing && name.find('\0') != std::string_view::npos) return false;
  if (listing && !HoldsSeparator(name, NewNameSeparators())) {
    switch (listing->Find(name, FoldedHash(name))) {
      case Listing::Found::Exactly:
        return true;
      case Listing::Found::No:
        if (!kFoldsEveryLetter || IsAscii(name)) return false;
        break;
      case Listing::Found::InCaseOnly:
        break;
    }
  }
  path_.assign(folder).append(name);
  lookedFolder_ = folder;
  lookedName_ = name;
  return PathExists(path_, &looked_);
}

FileIdentity DiskProbe::KnownIdentity(std::size_t item, std::string_view folder,
                                      std::string_view name, bool* byListedName) {
  if (byListedName) *byListedName = true;
  const Listing* listing = ListingOf(folder);
  if (listing && listing->inodesDisagree) return {};
  // Of rows with one name, only the first has the listing's inode in its place.
  if (listing && listing->inodes[item] != 0) return {listing->device, listing->inodes[item]};
  if (listing && !name.empty()) {
    const Listing::Slot slot = listing->slots[listing->Look(name, FoldedHash(name))];
    if ((slot.name & Listing::kRowName) && slot.name != Listing::kEmpty &&
        (slot.hash & Listing::kOnDisk))
      return {listing->device, listing->inodes[slot.name & ~Listing::kRowName]};
  }
  if (byListedName) *byListedName = false;
  if (item < lookedOf_.size() && lookedOf_[item].Known()) return lookedOf_[item];
  // The views of one row's names are the same bytes each time it is asked about.
  if (!looked_.Known() || folder.data() != lookedFolder_.data() ||
      folder.size() != lookedFolder_.size() || name.data() != lookedName_.data() ||
      name.size() != lookedName_.size())
    return {};
  if (lookedOf_.empty()) lookedOf_.resize(itemCount_);
  if (item < lookedOf_.size()) lookedOf_[item] = looked_;
  return looked_;
}

FileIdentity DiskProbe::Identity(std::size_t item, std::string_view folder, std::string_view name) {
  if (const FileIdentity known = KnownIdentity(item, folder, name); known.Known()) return known;
  path_.assign(folder).append(name);
  return IdentityAt(path_);
}

void DiskProbe::Prefetch(std::string_view folder, std::string_view name) {
  // The slot asked for kNameLag hints ago has come by now: its name is asked for next, since
  // rows come in the order of their paths, not of the listing, and a name compared is one more
  // wait for memory.
  Hint& earlier = hints_[hintCount_++ % kNameLag];
  if (earlier.listing) earlier.listing->PrefetchName(earlier.hash);
  const Listing* listing = ListingOf(folder);
  earlier = {listing, listing ? FoldedHash(name) : 0};
  if (listing) listing->Prefetch(earlier.hash);
}

}  // namespace varnel
