// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/NameStore.h"

#include <cstring>
#include <utility>

#include "filelist/SpanMarks.h"

namespace varnel {

// What the pins of a store share: the space given back while pinned, and the bytes the store
// let go of while pinned.
struct NameStore::Pins {
  int count = 0;
  NameStore* store = nullptr;  // the store pinned; null once it left its bytes to the pins
  SpanMarks marks{kBlockBytes, kGranule};  // spans given back, and young ones
  std::vector<std::pair<char*, std::uint32_t>> releasedLong;
  std::vector<std::unique_ptr<char[]>> blocks;
  std::unordered_map<const char*, std::unique_ptr<char[]>> longNames;
};

NameStore::NameStore(NameStore&& other) noexcept { *this = std::move(other); }

NameStore::~NameStore() { LeaveBytesToPins(); }

NameStore& NameStore::operator=(NameStore&& other) noexcept {
  if (this == &other) return *this;
  LeaveBytesToPins();
  // The free lists point into the blocks, so the moved-from store must forget them too.
  blocks_ = std::exchange(other.blocks_, {});
  next_ = std::exchange(other.next_, nullptr);
  left_ = std::exchange(other.left_, 0);
  free_ = std::exchange(other.free_, {});
  longNames_ = std::exchange(other.longNames_, {});
  longBytes_ = std::exchange(other.longBytes_, 0);
  pins_ = std::move(other.pins_);
  if (pins_) pins_->store = this;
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
  char* at = free_[sizeClass];
  if (at)
    std::memcpy(&free_[sizeClass], at, sizeof(char*));
  else
    at = Carve(sizeClass);
  if (pins_) pins_->marks.MarkYoung(at);
  return at;
}

void NameStore::Release(char* bytes, std::uint32_t size) {
  if (size == 0) return;
  if (size > kLongName) {
    if (pins_) {
      pins_->releasedLong.emplace_back(bytes, size);
      return;
    }
    longNames_.erase(bytes);
    longBytes_ -= size;
    return;
  }
  const int sizeClass = ClassOf(size);
  if (pins_ && !pins_->marks.TakeYoung(bytes))
    pins_->marks.Mark(bytes, ClassBytes(sizeClass));
  else
    PushFree(bytes, sizeClass);
}

bool NameStore::CanRewrite(const char* bytes, std::uint32_t size, std::uint32_t other) const {
  if (size == 0 || other == 0) return false;
  if (size > kLongName || other > kLongName) return !pins_ && size == other;
  return ClassOf(size) == ClassOf(other) && (!pins_ || pins_->marks.Young(bytes));
}

void NameStore::Clear() { *this = NameStore(); }

std::size_t NameStore::BytesHeld() const { return blocks_.size() * kBlockBytes + longBytes_; }

NamePin NameStore::Pin() {
  if (!pins_) {
    pins_ = std::make_shared<Pins>();
    pins_->store = this;
    for (const auto& block : blocks_) pins_->marks.AddBlock(block.get());
  } else {
    pins_->marks.AgeAll();
  }
  ++pins_->count;
  return NamePin(pins_);
}

void NameStore::LeaveBytesToPins() {
  if (!pins_) return;
  // The space set aside lies in these blocks and long names, which go as a whole.
  pins_->releasedLong.clear();
  pins_->blocks = std::exchange(blocks_, {});
  pins_->longNames = std::exchange(longNames_, {});
  pins_->store = nullptr;
  pins_.reset();
  next_ = nullptr;
  left_ = 0;
  free_ = {};
  longBytes_ = 0;
}

NamePin& NamePin::operator=(NamePin&& other) noexcept {
  if (this != &other) {
    Release();
    pins_ = std::move(other.pins_);
  }
  return *this;
}

NamePin::~NamePin() { Release(); }

void NamePin::Release() {
  const std::shared_ptr<NameStore::Pins> pins = std::exchange(pins_, nullptr);
  if (!pins || --pins->count > 0) return;
  // The bytes left to the pins go with the last of them, here.
  if (NameStore* const store = pins->store) {
    store->pins_.reset();
    pins->marks.TakeAll([store](char* bytes, std::size_t size) {
      store->PushFree(bytes, NameStore::ClassOf(static_cast<std::uint32_t>(size)));
    });
    for (const auto& [bytes, size] : pins->releasedLong) store->Release(bytes, size);
  }
}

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
    if (pins_) pins_->marks.AddBlock(next_);
  }
  char* const at = next_;
  next_ += bytes;
  left_ -= bytes;
  return at;
}

}  // namespace varnel
