// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts that many rows share, each stored once and named by a small number: the folders of the
// list's rows (a drop of a whole folder gives every row the same one) and the status marks.
// Number 0 is always the empty text. A text stays in the pool until Clear, so the reference
// Text hands out stays good until then; copies of a pool hand out their own references.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varnel {

class TextPool {
 public:
  TextPool();
  TextPool(const TextPool& other);
  TextPool& operator=(const TextPool& other);
  TextPool(TextPool&&) noexcept = default;
  TextPool& operator=(TextPool&&) noexcept = default;

  // The number of text, added to the pool if it is not there yet.
  std::uint32_t Intern(std::string_view text);
  // The text of a number that Intern handed out.
  const std::string& Text(std::uint32_t number) const { return texts_[number]; }
  // Forgets every text but the empty one.
  void Clear();

 private:
  std::deque<std::string> texts_;  // a deque never moves its elements, so views into them hold
  std::unordered_map<std::string_view, std::uint32_t> numbers_;
  std::uint32_t last_ = 0;  // the last text asked for: rows of one folder come in runs
};

}  // namespace varnel
