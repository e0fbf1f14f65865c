#include "SpanMarks.h"

#include <algorithm>
#include <cassert>

namespace varnel {

SpanMarks::SpanMarks(std::size_t blockBytes, std::size_t granule)
    : blockBytes_(blockBytes), granule_(granule), words_(blockBytes / granule / 64) {
  assert(blockBytes % (granule * 64) == 0);
}

void SpanMarks::AddBlock(char* start) {
  const auto at = std::ranges::upper_bound(blocks_, start, {}, &Block::start);
  blocks_.insert(at, Block{start, nullptr});
}

void SpanMarks::Mark(const char* at, std::size_t bytes) {
  // The block that starts last at or before at.
  auto block = std::ranges::upper_bound(blocks_, at, {}, &Block::start);
  assert(block != blocks_.begin());
  --block;
  assert(at + bytes <= block->start + blockBytes_ && bytes % granule_ == 0 && bytes > 0);
  if (!block->bits) block->bits = std::make_unique<std::uint64_t[]>(2 * words_);
  std::uint64_t* const starts = block->bits.get();
  std::uint64_t* const covered = starts + words_;
  const std::size_t first = static_cast<std::size_t>(at - block->start) / granule_;
  starts[Word(first)] |= Bit(first);
  for (std::size_t n = first; n < first + bytes / granule_; ++n) covered[Word(n)] |= Bit(n);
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
