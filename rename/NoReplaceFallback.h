#pragma once
// Renaming without replacing on a POSIX file system that refuses the RENAME_NOREPLACE flag.
// Each function fails with errno EEXIST when something is at newPath, and changes nothing when
// it fails. Apart from tests, only PosixRename.cpp calls these.

#include <string>

namespace varnel {

// Picks LinkThenUnlink for a regular file and CheckThenRename for anything else.
bool RenameNoReplaceFallback(const std::string& oldPath, const std::string& newPath);

// Regular files: link() refuses an existing target atomically, then the old name is removed.
// Falls back to CheckThenRename where the file system does not support hard links.
bool LinkThenUnlink(const std::string& oldPath, const std::string& newPath);

// Folders and the rest: renames only when nothing is at newPath. Not atomic (see the source).
bool CheckThenRename(const std::string& oldPath, const std::string& newPath);

}  // namespace varnel
