// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/PathClean.h"

#include <algorithm>

namespace varnel {
namespace {

bool IsSeparator(char c, const PathRules& rules) {
  return rules.separators.find(c) != std::string_view::npos;
}

bool IsDriveLetter(char c) {
  const char lower = static_cast<char>(c | 0x20);
  return lower >= 'a' && lower <= 'z';
}

// The end of the part that starts at at: the next separator that is not the second byte of a
// double-byte character, or the end of the path.
std::size_t PartEnd(std::string_view path, std::size_t at, const PathRules& rules) {
  while (at < path.size() && !IsSeparator(path[at], rules))
    at += IsLeadByte(rules.codePage, static_cast<unsigned char>(path[at])) ? 2 : 1;
  return std::min(at, path.size());
}

}  // namespace

std::optional<std::string> CleanPath(std::string_view path, const PathRules& rules) {
  // A drive's colon separates where a colon does, and a separator may follow it.
  const bool drives = rules.driveColon || IsSeparator(':', rules);
  std::size_t start = 0;
  if (drives && path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0])) start = 2;
  while (start < path.size() && IsSeparator(path[start], rules)) ++start;
  // A first pass only looks: most paths are clean, and cost no copy then.
  bool clean = true;
  for (std::size_t at = start; at <= path.size() && clean;) {
    const std::size_t end = PartEnd(path, at, rules);
    const std::string_view part = path.substr(at, end - at);
    if ((part.empty() && at > start) || part == "." || (end + 1 == path.size())) clean = false;
    if (end == path.size()) break;
    at = end + 1;
  }
  if (clean) return std::nullopt;
  std::string cleaned(path.substr(0, start));
  bool anyPart = false;
  for (std::size_t at = start; at < path.size();) {
    const std::size_t end = PartEnd(path, at, rules);
    const std::string_view part = path.substr(at, end - at);
    if (!part.empty() && part != ".") {
      // Each part after the first keeps the separator given before it.
      if (anyPart) cleaned += path[at - 1];
      cleaned += part;
      anyPart = true;
    }
    at = end + 1;
  }
  if (cleaned.empty()) cleaned = ".";
  return cleaned;
}

}  // namespace varnel
