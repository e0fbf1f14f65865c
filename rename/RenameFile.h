#pragma once
// Renaming one file or folder on disk without ever replacing anything.

#include <string>

namespace varnel {

// Moves oldPath to newPath. Returns true when the file now has the new path. Fails (false,
// nothing changed) when nothing exists at oldPath or something other than that same file
// exists at newPath. A rename to the path the file already has succeeds and changes nothing.
// Paths are raw bytes.
bool RenameFile(const std::string& oldPath, const std::string& newPath);

}  // namespace varnel
