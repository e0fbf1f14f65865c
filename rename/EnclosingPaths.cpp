// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/EnclosingPaths.h"

#include "filelist/PathSplit.h"

namespace varnel {

void ForEachEnclosingPath(
    std::string_view folder,
    const std::function<bool(std::string_view path, std::size_t nameStart)>& visit) {
  const PathRules rules;
  // A folder ends with its separator, one byte on every system.
  while (!folder.empty()) {
    const std::string_view path = folder.substr(0, folder.size() - 1);
    const PathParts parts = SplitPath(path, rules);
    if (parts.name.empty() || !visit(path, parts.folder.size())) return;
    folder = parts.folder;
  }
}

}  // namespace varnel
