// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An independent reading of what a match may be: a stretch of the name that the pattern matches
// as a glob, where "*" is any run of characters, "?" one character and any other character
// itself. Checked by a table of reachable places, sharing nothing with the matcher's own search.

#include <cstddef>
#include <string_view>
#include <vector>

#include "ops/CodePage.h"
#include "Utf8.h"
#include "ops/Wildcard.h"

namespace varnel::fuzz {

// How many bytes one character takes: a whole valid UTF-8 character (one byte for any other), or
// one byte under code page 949.
inline std::size_t GlobCharacterSize(std::string_view text, std::size_t i, CodePage cp) {
  if (cp == CodePage::Cp949) return 1;
  const std::size_t length = ValidCharacterLength(text, i);
  return length == 0 ? 1 : length;
}

// Whether name[from, to) is matched whole by pattern. In the replace variant a "?" that follows a
// star (through a run of stars and "?") demands nothing.
inline bool GlobMatchesStretch(std::string_view pattern, std::string_view name, std::size_t from,
                               std::size_t to, MatchVariant variant, CodePage cp) {
  std::vector<bool> reach(to - from + 1, false);  // by byte offset from `from`
  reach[0] = true;
  bool afterStar = false;
  for (std::size_t p = 0; p < pattern.size();) {
    const std::size_t unit = GlobCharacterSize(pattern, p, cp);
    const std::string_view element = pattern.substr(p, unit);
    p += unit;
    std::vector<bool> next(reach.size(), false);
    if (element == "*") {
      bool seen = false;
      for (std::size_t j = 0; j < reach.size(); ++j) next[j] = seen = seen || reach[j];
      afterStar = true;
    } else if (element == "?" && afterStar && variant == MatchVariant::Replace) {
      continue;
    } else {
      for (std::size_t j = 0; j < reach.size(); ++j) {
        const std::size_t at = from + j;
        if (!reach[j] || at >= to) continue;
        const std::size_t size = element == "?" ? GlobCharacterSize(name, at, cp) : element.size();
        const bool fits = at + size <= to && (element == "?" || name.substr(at, size) == element);
        if (fits) next[j + size] = true;
      }
      afterStar = false;
    }
    reach = std::move(next);
  }
  return reach.back();
}

// What is wrong with the marks of pattern in name, or nullptr: every match must be one stretch
// that the pattern matches as a glob, after the one before.
inline const char* StretchFault(const MatchMarks& m, std::string_view pattern,
                                std::string_view name, MatchVariant variant, CodePage cp) {
  if (m.marks.size() != name.size()) return "one mark per byte of the name";
  int last = 0;
  for (std::size_t i = 0; i < name.size();) {
    const int k = m.marks[i];
    std::size_t end = i + 1;
    while (end < name.size() && m.marks[end] == k) ++end;
    if (k != 0) {
      if (k != last + 1) return "matches numbered in order, each one stretch";
      if (!GlobMatchesStretch(pattern, name, i, end, variant, cp)) return "each match a glob match";
      last = k;
    }
    i = end;
  }
  if (last != m.count) return "the count is the highest match number";
  return nullptr;
}

}  // namespace varnel::fuzz
