#include "rename/FolderSpelling.h"

#include <algorithm>

#include "filelist/PathSplit.h"

namespace varnel {
namespace {

bool IsSeparator(char c) { return HostPathSeparators().find(c) != std::string_view::npos; }

}  // namespace

std::string InSeparatorsOf(std::string now, std::string_view given, std::string_view resolved) {
  const bool onlySeparatorsDiffer = std::ranges::equal(given, resolved, [](char a, char b) {
    return a == b || (IsSeparator(a) && IsSeparator(b));
  });
  if (!onlySeparatorsDiffer || given == resolved) return now;
  // Names put in hold no separator, so the nth separator of now is the nth of given.
  auto separator = given.begin();
  for (char& c : now) {
    if (!IsSeparator(c)) continue;
    separator = std::find_if(separator, given.end(), IsSeparator);
    if (separator == given.end()) break;
    c = *separator++;
  }
  return now;
}

}  // namespace varnel
