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

DiskProbe::DiskProbe(const std::vector<RenameRequest>& requests) {
  std::unordered_map<std::string_view, std::size_t> rowsIn;
  for (const RenameRequest& request : requests) ++rowsIn[request.folder];
  for (const auto& [folder, rows] : rowsIn)
    if (rows >= kMinRowsToList) List(std::string(folder), rows);
}

void DiskProbe::List(const std::string& folder, std::size_t rows) {
  Listing listing;
  std::vector<std::size_t> ends;
  const bool listed = ListFolder(folder, rows * kEntriesPerRow, [&](std::string_view name) {
    listing.names += name;
    ends.push_back(listing.names.size());
  });
  if (!listed) return;
  // At most half full, so that a look rarely passes more than one slot.
  std::size_t capacity = 16;
  while (capacity < 2 * ends.size()) capacity *= 2;
  listing.slots.resize(capacity);
  std::size_t begin = 0;
  for (const std::size_t end : ends) {
    listing.Insert(std::string_view(listing.names).substr(begin, end - begin), begin);
    begin = end;
  }
  listed_.emplace(folder, std::move(listing));
}

void DiskProbe::Listing::Insert(std::string_view name, std::size_t begin) {
  const std::uint64_t hash = FoldedHash(name);
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  while (slots[i].used) i = (i + 1) & mask;
  slots[i] = {hash, begin, static_cast<std::uint32_t>(name.size()), true};
}

DiskProbe::Listing::Found DiskProbe::Listing::Find(std::string_view name) const {
  const std::uint64_t hash = FoldedHash(name);
  const std::size_t mask = slots.size() - 1;
  Found found = Found::No;
  for (std::size_t i = hash & mask; slots[i].used; i = (i + 1) & mask) {
    if (slots[i].hash != hash) continue;
    if (std::string_view(names).substr(slots[i].begin, slots[i].size) == name)
      return Found::Exactly;
    found = Found::InCaseOnly;  // or a collision of hashes: the disk tells
  }
  return found;
}

bool DiskProbe::Exists(const std::string& path) const {
  const std::size_t cut = path.find_last_of(NewNameSeparators());
  const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
  const auto folder = listed_.find(std::string_view(path).substr(0, nameStart));
  if (folder == listed_.end()) return PathExists(path);
  switch (folder->second.Find(std::string_view(path).substr(nameStart))) {
    case Listing::Found::Exactly:
      return true;
    case Listing::Found::InCaseOnly:
      return PathExists(path);
    case Listing::Found::No:
      break;
  }
  return false;
}

}  // namespace varnel
