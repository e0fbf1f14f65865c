// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/TextPool.h"

namespace varnel {

TextPool::TextPool() { Clear(); }

TextPool::TextPool(const TextPool& other) { *this = other; }

TextPool& TextPool::operator=(const TextPool& other) {
  if (this == &other) return *this;
  // The index holds views into the texts, so it is built anew over the copied texts.
  texts_ = other.texts_;
  numbers_.clear();
  for (std::uint32_t number = 0; number < texts_.size(); ++number)
    numbers_.emplace(texts_[number], number);
  last_ = other.last_;
  return *this;
}

std::uint32_t TextPool::Intern(std::string_view text) {
  if (texts_[last_] == text) return last_;
  const auto found = numbers_.find(text);
  if (found != numbers_.end()) return last_ = found->second;
  last_ = static_cast<std::uint32_t>(texts_.size());
  numbers_.emplace(texts_.emplace_back(text), last_);
  return last_;
}

void TextPool::Clear() {
  texts_.assign(1, std::string());
  numbers_.clear();
  numbers_.emplace(texts_.front(), 0);
  last_ = 0;
}

}  // namespace varnel
