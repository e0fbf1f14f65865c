// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first path ends the options, so an option typed after a path ("varnel-cli IMG_0001.JPG
// --replace IMG_ X") is taken for a path, and the run reports only that no such file exists.

#include <ostream>
#include <string>
#include <vector>

namespace varnel {

// Tells err, in one line, when a path of paths names nothing and would have been read as an
// option before the first path: "varnel-cli: --replace: no such file; options come before the
// paths". Nothing when every such path names a file.
void HintAtOptionsAfterPaths(const std::vector<std::string>& paths, std::ostream& err);

}  // namespace varnel
