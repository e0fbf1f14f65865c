// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/FolderSpelling.h"

#include <algorithm>

#include "filelist/PathSplit.h"

namespace varnel {

std::string InSeparatorsOf(std::string now, std::string_view given, std::string_view resolved) {
  if (given == resolved) return now;
  const bool onlySeparatorsDiffer = std::ranges::equal(given, resolved, [](char a, char b) {
    return a == b || (IsHostPathSeparator(a) && IsHostPathSeparator(b));
  });
  if (!onlySeparatorsDiffer) return now;
  // Names put in hold no separator, so the nth separator of now is the nth of given.
  auto separator = given.begin();
  for (char& c : now) {
    if (!IsHostPathSeparator(c)) continue;
    separator = std::find_if(separator, given.end(), IsHostPathSeparator);
    if (separator == given.end()) break;
    c = *separator++;
  }
  return now;
}

}  // namespace varnel
