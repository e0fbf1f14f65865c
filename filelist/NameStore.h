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

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace varnel {

class NameStore {
 public:
  NameStore() = default;
  NameStore(const NameStore&) = delete;
  NameStore& operator=(const NameStore&) = delete;
  NameStore(NameStore&& other) noexcept;
  NameStore& operator=(NameStore&& other) noexcept;

  // Space for size bytes; nullptr for none.
  char* Allocate(std::uint32_t size);
  // Takes back the space Allocate handed out for size bytes (nullptr with 0 is allowed).
  void Release(char* bytes, std::uint32_t size);
  // Whether space handed out for one size can hold the other in place.
  static bool SameSpace(std::uint32_t size, std::uint32_t other);
  // Gives every block and long name back to the system; every pointer handed out is void.
  void Clear();
  // Bytes taken from the system, in use or free.
  std::size_t BytesHeld() const;

  static constexpr std::uint32_t kLongName = 512;

 private:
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

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;  // the unused rest of the newest block
  std::size_t left_ = 0;
  std::array<char*, kClasses> free_{};
  std::unordered_map<const char*, std::unique_ptr<char[]>> longNames_;
  std::size_t longBytes_ = 0;
};

}  // namespace varnel
