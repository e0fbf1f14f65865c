// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes of the list's names, kept in large blocks instead of a heap string each: a 30-byte
// name costs 32 bytes here against 48 with the allocator's header and rounding.
//
// Space comes in classes of 8 bytes up to kLongName; space given back goes to the front of its
// class's list (the link kept inside the freed space) and serves the next name of that class,
// so a name rewritten again and again keeps reusing the same few slots. Nothing ever moves: a
// pointer handed out stays good until its space is given back or the store is cleared. Longer
// names get an allocation each. Moving a store keeps its pointers good; it cannot be copied
// (a copy of the list writes its names into a store of its own).
//
// A pin keeps every byte of the names in use when it was taken as it was, so that another thread
// may read them while the store is written, until the last pin is let go: meanwhile no such name
// is rewritten in place (CanRewrite says no), its space given back is only marked (SpanMarks),
// neither reused nor linked into a free list, and the bytes of a store that is cleared, moved
// onto or ended stay with the pins. Space that was free when the pin was taken, and space handed
// out since the last pin was taken, hold no pinned name: they are written and reused as ever.
// Pins are taken and let go on the thread that writes the store; moving a store moves its pins
// along.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varnel {

class NamePin;

class NameStore {
 public:
  NameStore() = default;
  NameStore(const NameStore&) = delete;
  NameStore& operator=(const NameStore&) = delete;
  NameStore(NameStore&& other) noexcept;
  NameStore& operator=(NameStore&& other) noexcept;
  ~NameStore();

  // Space for size bytes; nullptr for none.
  char* Allocate(std::uint32_t size);
  // Takes back the space Allocate handed out for size bytes (nullptr with 0 is allowed).
  void Release(char* bytes, std::uint32_t size);
  // Whether the name at bytes, of size bytes, may be overwritten in place by one of other bytes:
  // its space holds both and no pin holds it.
  bool CanRewrite(const char* bytes, std::uint32_t size, std::uint32_t other) const;
  // Gives every block and long name back to the system; every pointer handed out is void.
  void Clear();
  // Bytes taken from the system, in use or free; bytes let go but held by pins not counted.
  std::size_t BytesHeld() const;
  // Keeps the bytes of every name in use now as they are until the pin is let go.
  NamePin Pin();
  // Whether a pin holds bytes of this store's names (not after Clear), so that names are
  // written into fresh space.
  bool Pinned() const { return pins_ != nullptr; }

  static constexpr std::uint32_t kLongName = 512;

 private:
  friend class NamePin;
  struct Pins;

  static constexpr std::uint32_t kGranule = 8;
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  static constexpr int kClasses = kLongName / kGranule;
  // The class of 1 to kLongName bytes.
  static int ClassOf(std::uint32_t size) { return static_cast<int>((size - 1) / kGranule); }
  static std::uint32_t ClassBytes(int sizeClass) { return (sizeClass + 1) * kGranule; }
  // Puts space of a whole class on its free list.
  void PushFree(char* bytes, int sizeClass);
  // Space of a class from a block, a new one begun if the current one is short.
  char* Carve(int sizeClass);
  // Hands the blocks and long names to the pins, if any; the store is unpinned after.
  void LeaveBytesToPins();

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;  // the unused rest of the newest block
  std::size_t left_ = 0;
  std::array<char*, kClasses> free_{};
  std::unordered_map<const char*, std::unique_ptr<char[]>> longNames_;
  std::size_t longBytes_ = 0;
  std::shared_ptr<Pins> pins_;  // null while no pin is held
};

// A hold on a store's bytes (NameStore::Pin); let go when it ends, on the store's thread. It
// outlives its store safely: the bytes it holds go with the last pin.
class NamePin {
 public:
  NamePin() = default;
  NamePin(NamePin&&) noexcept = default;
  NamePin& operator=(NamePin&& other) noexcept;
  ~NamePin();

  // Lets go now; the last pin of a store gives the space set aside back to it.
  void Release();

 private:
  friend class NameStore;
  explicit NamePin(std::shared_ptr<NameStore::Pins> pins) : pins_(std::move(pins)) {}

  std::shared_ptr<NameStore::Pins> pins_;
};

}  // namespace varnel
