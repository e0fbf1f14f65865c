// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Spans of blocks of equal size marked, for a NameStore while it is pinned: spans given back,
// which must not be reused or linked into a free list until the pin goes, and spans handed out
// since the pin, which no pin holds and may be rewritten or reused at once. Three bits per
// granule (where a given-back span starts, what such spans cover, where a young span starts) cost
// three sixty-fourths of a block touched, where a record per span would cost as much as the names
// themselves when every name of a million rows is rewritten.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace varnel {

class SpanMarks {
 public:
  // Blocks of blockBytes, spans of whole granules; blockBytes a multiple of 64 granules.
  SpanMarks(std::size_t blockBytes, std::size_t granule);

  // A block whose spans may be marked.
  void AddBlock(char* start);
  // Marks the span of bytes at at, which lies in a block added, as given back.
  void Mark(const char* at, std::size_t bytes);
  // Marks the span at at as handed out since the pin (young).
  void MarkYoung(const char* at);
  // Whether the span at at is young; it is not after.
  bool TakeYoung(const char* at);
  // Whether the span at at is young.
  bool Young(const char* at) const;
  // No span is young any more: a new pin holds them all.
  void AgeAll();
  // Runs take(at, bytes) on every span marked, and forgets them.
  template <class Take>
  void TakeAll(Take&& take);

 private:
  struct Block {
    char* start;
    std::unique_ptr<std::uint64_t[]> bits;  // starts, covered, young; made at the first mark
  };
  // The block that at lies in.
  Block& BlockOf(const char* at);
  const Block& BlockOf(const char* at) const;
  // The granule of at in its block.
  std::size_t GranuleOf(const Block& block, const char* at) const {
    return static_cast<std::size_t>(at - block.start) / granule_;
  }
  // The bitmaps of a block, made if it has none.
  std::uint64_t* Bits(Block& block);
  // The word index and bit of granule n.
  static std::size_t Word(std::size_t n) { return n / 64; }
  static std::uint64_t Bit(std::size_t n) { return std::uint64_t{1} << (n % 64); }
  // Granules from first that the span starting there covers.
  std::size_t SpanLength(const Block& block, std::size_t first) const;

  std::size_t blockBytes_;
  std::size_t granule_;
  std::size_t words_;             // per bitmap
  std::vector<Block> blocks_;     // by start
  mutable std::size_t last_ = 0;  // the block found last
};

template <class Take>
void SpanMarks::TakeAll(Take&& take) {
  for (Block& block : blocks_) {
    if (!block.bits) continue;
    for (std::size_t word = 0; word < words_; ++word) {
      for (std::uint64_t starts = block.bits[word]; starts != 0; starts &= starts - 1) {
        const std::size_t first = word * 64 + static_cast<std::size_t>(std::countr_zero(starts));
        take(block.start + first * granule_, SpanLength(block, first) * granule_);
      }
    }
    std::fill_n(block.bits.get(), 2 * words_, std::uint64_t{0});
  }
}

}  // namespace varnel
