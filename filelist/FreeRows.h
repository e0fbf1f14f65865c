// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which rows of the list are free, one bit a row, with the lowest free row found without
// looking at every row: AddFile asks for it once per added path.

#include <cstdint>
#include <vector>

namespace varnel {

class FreeRows {
 public:
  // Rows 0 to count - 1, none of them free.
  void Reset(int count);
  // Adds one row at the end, not free.
  void Append();
  // Takes the last row away.
  void DropLast();
  // Marks a row free or not.
  void Set(int row, bool free);
  // Whether a row is marked free.
  bool Free(int row) const { return words_[row / kBits] >> (row % kBits) & 1; }
  // The lowest free row, or -1 when there is none. Amortised constant time while rows are
  // only filled, as a drop does: the search goes on from where the last one stopped.
  int First() const;

 private:
  static constexpr int kBits = 64;
  std::vector<std::uint64_t> words_;
  int count_ = 0;
  mutable int firstWord_ = 0;  // no word before it has a free row
};

}  // namespace varnel
