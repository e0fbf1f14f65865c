// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renaming one file or folder on disk without ever replacing anything.
//
// Error rules: a rename either happens in full or not at all. Failure is reported by returning
// false, never by an exception, with errno saying why (EINVAL for a path the system would
// misread), and a failed call leaves the disk exactly as it was.

#include <string>

namespace varnel {

// Moves the file or folder at oldPath to newPath; both are raw bytes handed to the system as
// they are. Returns true when the item that was at oldPath is now at newPath. Returns false when
// either path is empty or holds a zero byte (the system would see a shorter path), nothing
// exists at oldPath, anything exists at newPath, or the system refuses (access, a name too long,
// a missing folder, another device). Two exceptions on the "exists" rule, both the same item:
// a rename to exactly the path it already has succeeds and changes nothing, and a change of case
// only on a case-insensitive file system is carried out.
bool RenameFile(const std::string& oldPath, const std::string& newPath);

}  // namespace varnel
