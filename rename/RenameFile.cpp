// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/RenameFile.h"

#include <cerrno>

#include "rename/PlatformRename.h"

namespace varnel {

namespace {

bool HoldsZeroByte(const std::string& path) { return path.find('\0') != std::string::npos; }

}  // namespace

bool RenameFile(const std::string& oldPath, const std::string& newPath) {
  if (oldPath.empty() || newPath.empty() || HoldsZeroByte(oldPath) || HoldsZeroByte(newPath)) {
    errno = EINVAL;
    return false;
  }
  // A second apply hands every row over with equal paths; the file already has its name.
  if (oldPath == newPath) return PathExists(oldPath);
  return MoveNoReplace(oldPath, newPath);
}

}  // namespace varnel
