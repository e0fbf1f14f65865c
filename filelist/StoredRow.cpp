// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/StoredRow.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace varnel {
namespace {

std::uint32_t SizeOf(std::string_view text) {
  // A name that does not fit the 32-bit size fields throws instead of being cut short.
  if (text.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("a name of 4 GiB or more");
  return static_cast<std::uint32_t>(text.size());
}

}  // namespace

// On 64-bit, three pointers (24 bytes), three sizes (12), the folder (4) and the status (4) make
// 44 bytes, padded to 48.
static_assert(sizeof(void*) != 8 || sizeof(StoredRow) <= 48,
              "a row is to cost at most 48 bytes beside its names");

void StoredRow::SetName(Name name, std::string_view text, NameStore& store) {
  // If another name already holds this text, this name shares its bytes instead of taking a copy:
  // setting New to the Disk text points New at Disk's bytes.
  for (int other = 0; other < kNames; ++other) {
    if (other != name && NameText(static_cast<Name>(other)) == text) {
      CopyName(name, static_cast<Name>(other), store);
      return;
    }
  }
  if (NameText(name) == text) return;
  const std::uint32_t size = SizeOf(text);
  // Bytes shared with another name are never written in place, since that would change the other
  // name too.
  if (!Shared(name) && store.CanRewrite(bytes_[name], sizes_[name], size)) {
    // memmove: the text may be a part of this very name.
    std::memmove(bytes_[name], text.data(), size);
    sizes_[name] = size;
    return;
  }
  // The new space is written before the old is given back, which the text may lie in.
  char* const bytes = store.Allocate(size);
  if (size > 0) std::memcpy(bytes, text.data(), size);
  // Release gives the old bytes back only if no other name still uses them.
  Release(name, store);
  bytes_[name] = bytes;
  sizes_[name] = size;
}

void StoredRow::CopyName(Name to, Name from, NameStore& store) {
  // If both names already point at the same bytes, there is nothing to do.
  if (bytes_[to] == bytes_[from] && sizes_[to] == sizes_[from]) return;
  Release(to, store);
  bytes_[to] = bytes_[from];
  sizes_[to] = sizes_[from];
}

void StoredRow::SetAllNames(std::string_view name, NameStore& store) {
  const std::uint32_t size = SizeOf(name);
  // One allocation serves all three names.
  char* const bytes = store.Allocate(size);
  if (size > 0) std::memcpy(bytes, name.data(), size);
  ReleaseNames(store);
  bytes_.fill(bytes);
  sizes_.fill(size);
}

void StoredRow::ReleaseNames(NameStore& store) {
  for (int name = 0; name < kNames; ++name) Release(name, store);
}

StoredRow StoredRow::CopyInto(NameStore& store) const {
  StoredRow copy = *this;
  for (int name = 0; name < kNames; ++name) {
    int earlier = 0;
    while (earlier < name && bytes_[earlier] != bytes_[name]) ++earlier;
    if (earlier < name) {
      copy.bytes_[name] = copy.bytes_[earlier];
    } else {
      copy.bytes_[name] = store.Allocate(sizes_[name]);
      if (sizes_[name] > 0) std::memcpy(copy.bytes_[name], bytes_[name], sizes_[name]);
    }
  }
  return copy;
}

void StoredRow::SetStatus(std::uint32_t status) {
  // A status number must stay below 2^26.
  if (status >= kStatusLimit) throw std::length_error("too many different status texts");
  status_ = status;
}

void StoredRow::SwapTextsWith(StoredRow& other) {
  bytes_.swap(other.bytes_);
  sizes_.swap(other.sizes_);
  // The status stays with the row it is in.
  std::swap(folder_, other.folder_);
}

bool StoredRow::Shared(int name) const {
  for (int other = 0; other < kNames; ++other)
    if (other != name && bytes_[other] == bytes_[name]) return true;
  return false;
}

void StoredRow::Release(int name, NameStore& store) {
  // Sharing is told by equal pointers alone.
  if (!Shared(name)) store.Release(bytes_[name], sizes_[name]);
  bytes_[name] = nullptr;
  sizes_[name] = 0;
}

}  // namespace varnel
