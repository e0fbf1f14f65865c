// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Splitting a dropped path into its folder (separator kept) and its name.

#include <string_view>

#include "ops/CodePage.h"

namespace varnel {

// The separators of paths on the machine we run on: "/" on Linux, "\" and "/" on Windows.
std::string_view HostPathSeparators();

// Whether c is one of HostPathSeparators().
bool IsHostPathSeparator(char c);

// Whether a ":" right after a drive letter at the start separates too ("C:a.jpg"): on Windows
// only. Elsewhere in a Windows path a ":" is no separator.
bool HostDriveColon();

struct PathRules {
  std::string_view separators = HostPathSeparators();  // each byte separates wherever it is
  CodePage codePage = HostCodePage();
  bool driveColon = HostDriveColon();
};

struct PathParts {
  std::string_view folder;  // up to and including the last separator; empty when none
  std::string_view name;    // everything after it; empty when the path ends in a separator
};

// Splits path at its last separator that is not the second byte of a double-byte character.
PathParts SplitPath(std::string_view path, const PathRules& rules);

}  // namespace varnel
