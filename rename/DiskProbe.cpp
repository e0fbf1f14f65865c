#include "DiskProbe.h"

#include "NewNameCheck.h"
#include "PlatformRename.h"

namespace varnel {
namespace {

// FNV-1a over the name with ASCII letters in small case, its high bits then mixed into the low
// ones that pick the slot: names that differ in one digit must not crowd one corner.
std::uint64_t FoldedHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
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
  std::size_t count = 0;
  const bool listed = ListFolder(folder, rows * kEntriesPerRow, [&](std::string_view name) {
    listing.names += name;
    listing.names += '\0';
    ++count;
  });
  // A folder whose names would not fit the table's offsets is asked name by name.
  if (!listed || listing.names.size() >= Listing::kEmpty) return;
  // At most half full, so that a look rarely passes more than one slot.
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  listing.slots.resize(capacity);
  for (std::size_t begin = 0; begin < listing.names.size();) {
    const std::size_t end = listing.names.find('\0', begin);
    listing.Insert(std::string_view(listing.names).substr(begin, end - begin),
                   static_cast<std::uint32_t>(begin));
    begin = end + 1;
  }
  listed_.emplace(folder, std::move(listing));
}

void DiskProbe::Listing::Insert(std::string_view name, std::uint32_t begin) {
  const std::uint64_t hash = FoldedHash(name);
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  while (slots[i].begin != kEmpty) i = (i + 1) & mask;
  slots[i] = {static_cast<std::uint32_t>(hash >> 32), begin};
}

DiskProbe::Listing::Found DiskProbe::Listing::Find(std::string_view name) const {
  const std::uint64_t hash = FoldedHash(name);
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = slots.size() - 1;
  Found found = Found::No;
  for (std::size_t i = hash & mask; slots[i].begin != kEmpty; i = (i + 1) & mask) {
    if (slots[i].hash != high) continue;
    const std::string_view there = std::string_view(names).substr(slots[i].begin, name.size() + 1);
    if (there.substr(0, name.size()) == name && there.back() == '\0') return Found::Exactly;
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
  // A name with a separator in it lies in another folder than the one listed.
  if (listing && name.find_first_of(NewNameSeparators()) == std::string_view::npos) {
    switch (listing->Find(name)) {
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
