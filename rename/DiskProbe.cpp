#include "DiskProbe.h"

#include <algorithm>
#include <cstring>

#include "LargePages.h"
#include "NewNameCheck.h"
#include "PlatformRename.h"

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

}  // namespace

DiskProbe::DiskProbe(const std::vector<PlanItem>& items) {
  // Rows of one folder come in runs, each run viewing one string of it: counted run by run.
  std::unordered_map<std::string_view, std::size_t> rowsIn;
  for (std::size_t run = 0, end = 0; run < items.size(); run = end) {
    const std::string_view folder = items[run].folder;
    while (end < items.size() && items[end].folder.data() == folder.data() &&
           items[end].folder.size() == folder.size())
      ++end;
    rowsIn[folder] += end - run;
  }
  for (const auto& [folder, rows] : rowsIn)
    if (rows >= kMinRowsToList) List(std::string(folder), rows);
}

void DiskProbe::List(const std::string& folder, std::size_t rows) {
  Listing listing;
  bool fits = true;
  const bool listed = ListFolder(folder, rows * kEntriesPerRow,
                                 [&](std::string_view name) { fits = fits && listing.Keep(name); });
  // A folder whose names would not fit the table's offsets is asked name by name.
  if (!listed || !fits) return;
  listing.Index();
  listed_.emplace(folder, std::move(listing));
}

bool DiskProbe::Listing::Keep(std::string_view name) {
  if (name.size() >= kBlockBytes) return false;
  if (name.size() >= blockLeft) {
    if (blocks.size() == kEmpty >> kBlockBits) return false;
    // An empty name, which no entry has, ends the block's names.
    if (blockLeft > 0) blocks.back()[kBlockBytes - blockLeft] = '\0';
    blocks.emplace_back(static_cast<char*>(::operator new[](kBlockBytes, kBlockAlignment)));
    AskForLargePages(blocks.back().get(), kBlockBytes);
    blockLeft = kBlockBytes;
  }
  char* const at = blocks.back().get() + (kBlockBytes - blockLeft);
  std::memcpy(at, name.data(), name.size());
  at[name.size()] = '\0';
  blockLeft -= name.size() + 1;
  ++count;
  return true;
}

void DiskProbe::Listing::Index() {
  // At most half full, so that a look rarely passes more than one slot.
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  SizeLargeTable(slots, capacity);
  // Each name is hashed and its slot asked of the memory kAhead names before it goes in: a
  // table of megabytes is written all over, and each write would wait for its slot.
  constexpr std::size_t kAhead = 8;
  struct Pending {
    std::uint64_t hash;
    std::uint32_t begin;
  };
  Pending pending[kAhead];
  std::size_t hashed = 0;
  for (std::size_t block = 0; block < blocks.size(); ++block) {
    const char* const first = blocks[block].get();
    const std::size_t used = block + 1 == blocks.size() ? kBlockBytes - blockLeft : kBlockBytes;
    for (std::size_t begin = 0; begin < used;) {
      const std::size_t size = std::strlen(first + begin);
      if (size == 0) break;
      Pending& next = pending[hashed++ % kAhead];
      if (hashed > kAhead) Insert(next.hash, next.begin);
      next = {FoldedHash(std::string_view(first + begin, size)),
              static_cast<std::uint32_t>(block << kBlockBits | begin)};
      Prefetch(next.hash);
      begin += size + 1;
    }
  }
  for (std::size_t k = hashed - std::min(hashed, kAhead); k < hashed; ++k)
    Insert(pending[k % kAhead].hash, pending[k % kAhead].begin);
}

void DiskProbe::Listing::Insert(std::uint64_t hash, std::uint32_t begin) {
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  while (slots[i].begin != kEmpty) i = (i + 1) & mask;
  slots[i] = {static_cast<std::uint32_t>(hash >> 32), begin};
}

void DiskProbe::Listing::Prefetch(std::uint64_t hash) const {
  __builtin_prefetch(&slots[hash & (slots.size() - 1)]);
}

void DiskProbe::Listing::PrefetchName(std::uint64_t hash) const {
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t i = hash & mask; slots[i].begin != kEmpty; i = (i + 1) & mask) {
    if (slots[i].hash == high) {
      __builtin_prefetch(NameAt(slots[i].begin));
      return;
    }
  }
}

DiskProbe::Listing::Found DiskProbe::Listing::Find(std::string_view name,
                                                   std::uint64_t hash) const {
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots.size() - 1;
  Found found = Found::No;
  for (std::size_t i = hash & mask; slots[i].begin != kEmpty; i = (i + 1) & mask) {
    if (slots[i].hash != high) continue;
    const char* const there = NameAt(slots[i].begin);
    // strncmp stops at the zero byte that ends each kept name, so that it reads no further.
    if (std::strncmp(there, name.data(), name.size()) == 0 && there[name.size()] == '\0')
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
  if (listing && name.find_first_of(NewNameSeparators()) == std::string_view::npos) {
    switch (listing->Find(name, FoldedHash(name))) {
      case Listing::Found::Exactly:
        return true;
      case Listing::Found::No:
        return false;
      case Listing::Found::InCaseOnly:
        break;
    }
  }
  path_.assign(folder).append(name);
  return PathExists(path_);
}

}  // namespace varnel

namespace varnel {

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
