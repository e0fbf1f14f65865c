// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/SpanMarks.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace varnel {

SpanMarks::SpanMarks(std::size_t blockBytes, std::size_t granule)
    : blockBytes_(blockBytes), granule_(granule), words_(blockBytes / granule / 64) {
  assert(blockBytes % (granule * 64) == 0);
}

void SpanMarks::AddBlock(char* start) {
  // Inserting at the upper bound keeps blocks_ sorted by start, which the binary search in BlockOf
  // needs.
  const auto at = std::ranges::upper_bound(blocks_, start, {}, &Block::start);
  blocks_.insert(at, Block{start, nullptr});
}

void SpanMarks::Mark(const char* at, std::size_t bytes) {
  Block& block = BlockOf(at);
  assert(at + bytes <= block.start + blockBytes_ && bytes % granule_ == 0 && bytes > 0);
  // A given-back span sets one start bit at its first granule and a covered bit on each of its
  // granules, so SpanLength can tell two spans apart even when they touch; 24 bytes at granule 10
  // set start bit 10 and covered bits 10, 11 and 12.
  std::uint64_t* const starts = Bits(block);
  std::uint64_t* const covered = starts + words_;
  const std::size_t first = GranuleOf(block, at);
  starts[Word(first)] |= Bit(first);
  for (std::size_t n = first; n < first + bytes / granule_; ++n) covered[Word(n)] |= Bit(n);
}

void SpanMarks::MarkYoung(const char* at) {
  Block& block = BlockOf(at);
  const std::size_t first = GranuleOf(block, at);
  // The young bitmap is the third of a block's three, at offset 2 * words_.
  Bits(block)[2 * words_ + Word(first)] |= Bit(first);
}

bool SpanMarks::TakeYoung(const char* at) {
  Block& block = BlockOf(at);
  // A block that has no bitmaps was never marked, so nothing in it is young, and none are made
  // just to say so.
  if (!block.bits) return false;
  const std::size_t first = GranuleOf(block, at);
  std::uint64_t& word = block.bits[2 * words_ + Word(first)];
  const bool young = (word & Bit(first)) != 0;
  // Clearing the bit means a span counts as young only once.
  word &= ~Bit(first);
  return young;
}

bool SpanMarks::Young(const char* at) const {
  const Block& block = BlockOf(at);
  if (!block.bits) return false;
  const std::size_t first = GranuleOf(block, at);
  return (block.bits[2 * words_ + Word(first)] & Bit(first)) != 0;
}

void SpanMarks::AgeAll() {
  // Only the young bitmaps are cleared; spans given back stay marked until TakeAll.
  for (Block& block : blocks_)
    if (block.bits) std::fill_n(block.bits.get() + 2 * words_, words_, std::uint64_t{0});
}

SpanMarks::Block& SpanMarks::BlockOf(const char* at) {
  return const_cast<Block&>(std::as_const(*this).BlockOf(at));
}

// last_ is mutable so that this const lookup can still update the cache.
const SpanMarks::Block& SpanMarks::BlockOf(const char* at) const {
  // Names are mostly written row after row into the same block: it is tried first.
  if (last_ < blocks_.size()) {
    const Block& last = blocks_[last_];
    if (at >= last.start && at < last.start + blockBytes_) return last;
  }
  // The block that starts last at or before at.
  auto block = std::ranges::upper_bound(blocks_, at, {}, &Block::start);
  assert(block != blocks_.begin());
  --block;
  assert(at < block->start + blockBytes_);
  last_ = static_cast<std::size_t>(block - blocks_.begin());
  return *block;
}

std::uint64_t* SpanMarks::Bits(Block& block) {
  // The three bitmaps (starts, covered, young) come zeroed in one array.
  if (!block.bits) block.bits = std::make_unique<std::uint64_t[]>(3 * words_);
  return block.bits.get();
}

std::size_t SpanMarks::SpanLength(const Block& block, std::size_t first) const {
  const std::uint64_t* const starts = block.bits.get();
  const std::uint64_t* const covered = starts + words_;
  const std::size_t granules = words_ * 64;
  std::size_t n = first + 1;
  while (n < granules && (covered[Word(n)] & Bit(n)) && !(starts[Word(n)] & Bit(n))) ++n;
  return n - first;
}

}  // namespace varnel
