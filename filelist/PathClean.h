// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths as a row takes them: one file, one spelling, whatever way it was given.

#include <optional>
#include <string>
#include <string_view>

#include "filelist/PathSplit.h"

namespace varnel {

// The path without what names nothing: doubled separators ("a//b"), "." parts ("./a", "a/./b")
// and the separators that end it ("photos/" is the folder photos). The separators that begin it
// (a root, or the two of a network path) and a drive stay; ".." stays too, since a link on the
// way makes it mean another folder than the one before it. Nothing when the path is clean
// already, the usual case, so that it costs no copy; "." when nothing remains of a relative path.
std::optional<std::string> CleanPath(std::string_view path, const PathRules& rules);

}  // namespace varnel
