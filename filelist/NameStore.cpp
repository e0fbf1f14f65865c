#include "NameStore.h"

#include <cstring>
#include <utility>

namespace varnel {

NameStore::NameStore(NameStore&& other) noexcept { *this = std::move(other); }

NameStore& NameStore::operator=(NameStore&& other) noexcept {
  if (this == &other) return *this;
  // The free lists point into the blocks, so the moved-from store must forget them too.
  blocks_ = std::exchange(other.blocks_, {});
  next_ = std::exchange(other.next_, nullptr);
  left_ = std::exchange(other.left_, 0);
  free_ = std::exchange(other.free_, {});
  longNames_ = std::exchange(other.longNames_, {});
  longBytes_ = std::exchange(other.longBytes_, 0);
  return *this;
}

char* NameStore::Allocate(std::uint32_t size) {
  if (size == 0) return nullptr;
  if (size > kLongName) {
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    char* const at = bytes.get();
    longNames_.emplace(at, std::move(bytes));
    longBytes_ += size;
    return at;
  }
  const int sizeClass = ClassOf(size);
  char* const at = free_[sizeClass];
  if (!at) return Carve(sizeClass);
  std::memcpy(&free_[sizeClass], at, sizeof(char*));
  return at;
}

void NameStore::Release(char* bytes, std::uint32_t size) {
  if (size == 0) return;
  if (size > kLongName) {
    longNames_.erase(bytes);
    longBytes_ -= size;
    return;
  }
  PushFree(bytes, ClassOf(size));
}

bool NameStore::SameSpace(std::uint32_t size, std::uint32_t other) {
  if (size == 0 || other == 0) return false;
  if (size > kLongName || other > kLongName) return size == other;
  return ClassOf(size) == ClassOf(other);
}

void NameStore::Clear() { *this = NameStore(); }

std::size_t NameStore::BytesHeld() const { return blocks_.size() * kBlockBytes + longBytes_; }

void NameStore::PushFree(char* bytes, int sizeClass) {
  std::memcpy(bytes, &free_[sizeClass], sizeof(char*));
  free_[sizeClass] = bytes;
}

char* NameStore::Carve(int sizeClass) {
  const std::size_t bytes = ClassBytes(sizeClass);
  if (left_ < bytes) {
    // The rest of the block is shorter than a long name, so it is a class of its own.
    if (left_ > 0) PushFree(next_, ClassOf(static_cast<std::uint32_t>(left_)));
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
    next_ = blocks_.back().get();
    left_ = kBlockBytes;
  }
  char* const at = next_;
  next_ += bytes;
  left_ -= bytes;
  return at;
}

}  // namespace varnel
