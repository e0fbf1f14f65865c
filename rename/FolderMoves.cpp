// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/FolderMoves.h"

#include <algorithm>

#include "rename/EnclosingPaths.h"

namespace varnel {

void FolderMoves::Add(std::string_view oldPath, std::string_view name) {
  // A later move of the same old path replaces the name given before.
  names_.insert_or_assign(std::string(oldPath), std::string(name));
}

std::optional<std::string> FolderMoves::FolderNow(std::string_view folder) const {
  std::optional<std::string> now;
  std::string key;
  // Deepest first: a new name spliced in moves nothing before it, where the enclosing folders'
  // names still are.
  ForEachEnclosingPath(folder, [&](std::string_view path, std::size_t nameStart) {
    key.assign(path);
    // The map is keyed by std::string, so each path is copied into one reused key.
    const auto moved = names_.find(key);
    if (moved == names_.end()) return true;
    // The copy is made at the first moved folder only, so a folder with no moved enclosing folder
    // gives nothing.
    if (!now) now.emplace(folder);
    // For "a/b/" with a/b gone to "c" and a to "x": ("a/b", 2) gives "a/c/", then ("a", 0) gives
    // "x/c/".
    now->replace(nameStart, path.size() - nameStart, moved->second);
    return true;
  });
  return now;
}

void FormerFolders::Add(int row, std::string_view folder) {
  // A run of rows in the same folder keeps that folder only once.
  if (folders_.empty() || folders_.back() != folder) folders_.emplace_back(folder);
  rows_.emplace_back(row, static_cast<std::uint32_t>(folders_.size() - 1));
}

std::string_view FormerFolders::Of(int row, std::string_view now) const {
  const auto at =
      std::lower_bound(rows_.begin(), rows_.end(), std::pair<int, std::uint32_t>(row, 0));
  return at != rows_.end() && at->first == row ? std::string_view(folders_[at->second]) : now;
}

}  // namespace varnel
