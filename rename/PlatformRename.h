#pragma once
// The seam between the rename rules and the system: the only two calls that touch the disk.
// PosixRename.cpp implements them on Linux, WindowsRename.cpp on Windows.

#include <string>

namespace varnel {

// Whether anything (file, folder, dangling link) exists at path; links are not followed.
bool PathExists(const std::string& path);

// Moves oldPath to newPath unless something other than the same item is at newPath.
// Both paths are non-empty, hold no zero byte and differ.
bool MoveNoReplace(const std::string& oldPath, const std::string& newPath);

}  // namespace varnel
