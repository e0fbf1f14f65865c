// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a refused rename's errno means to the person who asked for it. The command line and the
// window word these kinds each in their own language, and agree on which errno is which.

#include <cerrno>

namespace varnel {

enum class RenameErrorKind {
  Exists,   // something has the name already
  NoFile,   // the file, or a folder on its path, is not there
  Denied,   // the user may not rename there
  TooLong,  // the name or the path is longer than the system takes
  Other,    // the system's own words tell best
};

inline RenameErrorKind KindOfRenameError(int error) {
  switch (error) {
    case EEXIST:
    case ENOTEMPTY:
      return RenameErrorKind::Exists;
    case ENOENT:
      return RenameErrorKind::NoFile;
    case EACCES:
    case EPERM:
      return RenameErrorKind::Denied;
    case ENAMETOOLONG:
      return RenameErrorKind::TooLong;
    default:
      return RenameErrorKind::Other;
  }
}

}  // namespace varnel
