// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/PathSplit.h"

namespace varnel {

namespace {

bool StartsWithDrive(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char lower = static_cast<char>(path[0] | 0x20);
  return lower >= 'a' && lower <= 'z';
}

}  // namespace

std::string_view HostPathSeparators() {
#ifdef _WIN32
  return "\\/";
#else
  return "/";
#endif
}

bool IsHostPathSeparator(char c) { return HostPathSeparators().find(c) != std::string_view::npos; }

bool HostDriveColon() {
#ifdef _WIN32
  return true;
#else
  return false;
#endif
}

PathParts SplitPath(std::string_view path, const PathRules& rules) {
  std::size_t last = FindLastSeparator(path, rules.separators, rules.codePage);
  // The drive's colon is the first separator there can be, so any other one comes after it.
  if (last == std::string_view::npos && rules.driveColon && StartsWithDrive(path)) last = 1;
  if (last == std::string_view::npos) return {{}, path};
  return {path.substr(0, last + 1), path.substr(last + 1)};
}

}  // namespace varnel
