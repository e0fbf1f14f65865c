// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameOps.h"

#include <algorithm>
#include <cassert>

#include "ops/Wildcard.h"

namespace varnel {

bool DeleteMatched(WildcardMatcher& matcher, std::string& name) {
  assert(matcher.Variant() == MatchVariant::Delete);
  const MatchMarks& m = matcher.Mark(name);
  if (m.count == 0) return false;
  std::string kept;
  kept.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (m.marks[i] == 0) kept += name[i];
  }
  name = std::move(kept);
  return true;
}

bool DeleteMatched(std::string_view pattern, std::string& name, CodePage cp) {
  WildcardMatcher matcher(pattern, MatchVariant::Delete, cp);
  return DeleteMatched(matcher, name);
}

bool ReplaceMatched(WildcardMatcher& matcher, std::string_view name, std::string& out,
                    std::string_view replacement) {
  assert(matcher.Variant() == MatchVariant::Replace);
  if (replacement.empty()) return false;
  const MatchMarks& m = matcher.Mark(name);
  if (m.count == 0) return false;
  // Sized before it is built: a short name with many matches can ask for gigabytes.
  const auto marked = static_cast<std::size_t>(
      std::count_if(m.marks.begin(), m.marks.end(), [](int match) { return match != 0; }));
  const auto replaced = static_cast<std::size_t>(m.count);  // each match is one stretch
  CheckNewNameLength(name.size() - marked + replacement.size() * replaced);
  // Built aside first: out may be the very string that name looks at. The unmatched bytes go
  // in runs, not one at a time: a sweep does this for every name of a million.
  std::string result;
  result.reserve(name.size() - marked + replacement.size() * replaced);
  int lastMatch = 0;
  std::size_t kept = 0;  // the first byte of the unmatched run not yet in result
  for (std::size_t i = 0; i < name.size(); ++i) {
    const int match = m.marks[i];
    if (match == 0) continue;
    result.append(name.substr(kept, i - kept));
    kept = i + 1;
    if (match != lastMatch) {
      result += replacement;
      lastMatch = match;
    }
  }
  result.append(name.substr(kept));
  out = std::move(result);
  return true;
}

bool ReplaceMatched(std::string_view pattern, std::string_view name, std::string& out,
                    std::string_view replacement, CodePage cp) {
  WildcardMatcher matcher(pattern, MatchVariant::Replace, cp);
  return ReplaceMatched(matcher, name, out, replacement);
}

}  // namespace varnel
