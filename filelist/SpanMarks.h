#pragma once
// Spans of blocks of equal size marked as given back, for a NameStore whose free lists must not
// be written while it is pinned. Two bits per granule (where a span starts, and what spans
// cover) cost a thirty-second of a block touched, where a record per span would cost as much
// as the names themselves when every name of a million rows is rewritten.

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
  // Marks the span of bytes at at, which lies in a block added.
  void Mark(const char* at, std::size_t bytes);
  // Runs take(at, bytes) on every span marked, and forgets them.
  template <class Take>
  void TakeAll(Take&& take);

 private:
  struct Block {
    char* start;
    std::unique_ptr<std::uint64_t[]> bits;  // starts, then covered; made at the first mark
  };
  // The word index and bit of granule n.
  static std::size_t Word(std::size_t n) { return n / 64; }
  static std::uint64_t Bit(std::size_t n) { return std::uint64_t{1} << (n % 64); }
  // Granules from first that the span starting there covers.
  std::size_t SpanLength(const Block& block, std::size_t first) const;

  std::size_t blockBytes_;
  std::size_t granule_;
  std::size_t words_;           // per bitmap
  std::vector<Block> blocks_;  // by start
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
    block.bits.reset();
  }
}

}  // namespace varnel
