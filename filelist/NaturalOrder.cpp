// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/NaturalOrder.h"

#include <algorithm>

namespace varnel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Sign(int value) { return (value > 0) - (value < 0); }

// The run of digits that starts at text[at]; at is moved past it.
std::string_view DigitRun(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return text.substr(start, at - start);
}

// Compares two runs of digits by value; any length, so no number can overflow.
int CompareDigitRuns(std::string_view a, std::string_view b) {
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return Sign(a.compare(b));
}

}  // namespace

int CompareNatural(std::string_view a, std::string_view b) {
  // The bytes both names begin with decide nothing, but for a run of digits that goes on past
  // them; paths of one folder share long beginnings, and a sort compares them many times.
  const std::size_t shared = std::min(a.size(), b.size());
  std::size_t i = std::mismatch(a.begin(), a.begin() + shared, b.begin()).first - a.begin();
  while (i > 0 && IsDigit(a[i - 1])) --i;
  std::size_t j = i;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const int byValue = CompareDigitRuns(DigitRun(a, i), DigitRun(b, j));
      if (byValue != 0) return byValue;
      continue;
    }
    const auto x = static_cast<unsigned char>(a[i++]), y = static_cast<unsigned char>(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  return Sign(a.compare(b));
}

}  // namespace varnel
