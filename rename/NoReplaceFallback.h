// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renaming without replacing on a POSIX file system that refuses the RENAME_NOREPLACE flag
// (FUSE mounts, some network file systems). Each function fails with errno EEXIST when
// something is at newPath, never removes a name that another process could have used
// meanwhile, and leaves nothing changed when it fails. Apart from tests, only PosixRename.cpp
// calls these.

#include <functional>
#include <string>

namespace varnel {

// Picks PlaceholderThenRename for a folder and LinkThenMoveAside for anything else.
bool RenameNoReplaceFallback(const std::string& oldPath, const std::string& newPath);

// Anything link() can link (files, symlinks, fifos, sockets): links newPath (which refuses an
// existing target atomically), moves oldPath aside to a fresh name, and removes that name only
// once it is seen to be the file now at newPath. Falls back to CheckThenRename where the file
// system has no hard links.
bool LinkThenMoveAside(const std::string& oldPath, const std::string& newPath);

// Folders: makes an empty folder at newPath (refused when anything is there), then renames the
// folder over it; the placeholder is removed again when that fails. Where the file system
// refuses the rename over a folder, the name, free again, is taken as CheckThenRename does.
bool PlaceholderThenRename(const std::string& oldPath, const std::string& newPath);

// Non-folders without hard links: renames only when nothing is at newPath. Not atomic (see the
// source).
bool CheckThenRename(const std::string& oldPath, const std::string& newPath);

// The moments between the steps of the fallbacks where another process could act.
enum class FallbackMoment { AfterLink, AfterMoveAside, AfterPlaceholder };

// For tests: a file system that refuses the flag, and another process acting at each moment.
struct FallbackTestSeam {
  bool refuseNoReplaceFlag = false;
  bool refuseRenameOverFolder = false;  // EPERM, as FAT through FUSE answers
  std::function<void(FallbackMoment)> racer;
};

// The seam every rename consults; tests set it and reset it.
FallbackTestSeam& FallbackSeam();

}  // namespace varnel
