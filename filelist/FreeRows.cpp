// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FreeRows.h"

#include <bit>

namespace varnel {

// Rounds up to whole words, so count 65 gives (65 + 63) / 64 = 2 words, all zero, and no row
// starts free.
void FreeRows::Reset(int count) {
  words_.assign((count + kBits - 1) / kBits, 0);
  count_ = count;
  firstWord_ = 0;
}

void FreeRows::Append() {
  // A word is added only when every bit of the last one is in use: the 65th row (count_ 64) opens
  // word 1.
  if (count_ % kBits == 0) words_.push_back(0);
  ++count_;
}

void FreeRows::DropLast() {
  Set(count_ - 1, false);
  --count_;
  // The word goes once no row is left in it: count_ 65 to 64 drops word 1.
  if (count_ % kBits == 0) words_.pop_back();
}

void FreeRows::Set(int row, bool free) {
  const std::uint64_t bit = std::uint64_t{1} << (row % kBits);
  std::uint64_t& word = words_[row / kBits];
  if (free) {
    word |= bit;
    // Pulls the search start back so that no word before firstWord_ ever holds a free row.
    if (row / kBits < firstWord_) firstWord_ = row / kBits;
  } else {
    word &= ~bit;
  }
}

int FreeRows::First() const {
  const int words = static_cast<int>(words_.size());
  while (firstWord_ < words && words_[firstWord_] == 0) ++firstWord_;
  if (firstWord_ >= words) return -1;
  // Word 2 with lowest set bit 5 gives row 2 * 64 + 5 = 133.
  return firstWord_ * kBits + std::countr_zero(words_[firstWord_]);
}

}  // namespace varnel
