// The Linux side of the rename seam, with the fallbacks for file systems that refuse
// RENAME_NOREPLACE. Every system call of the rename lives in this file.

#include <fcntl.h>  // AT_FDCWD
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // rename, renameat2 and RENAME_NOREPLACE (glibc 2.28 and later)

#include "NoReplaceFallback.h"
#include "PlatformRename.h"

namespace varnel {

namespace {

bool Lstat(const std::string& path, struct stat& info) { return lstat(path.c_str(), &info) == 0; }

bool PlainRename(const std::string& oldPath, const std::string& newPath) {
  return std::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

// Whether both paths reach one and the same directory entry, spelled two ways: a change of case
// on a case-insensitive file system, or "d/a" and "d/./a". Two hard links of one file share the
// inode too but are two entries, so a file must have a single link; folders cannot be linked.
bool SameEntry(const std::string& a, const std::string& b) {
  struct stat infoA, infoB;
  if (!Lstat(a, infoA) || !Lstat(b, infoB)) return false;
  if (infoA.st_dev != infoB.st_dev || infoA.st_ino != infoB.st_ino) return false;
  return S_ISDIR(infoA.st_mode) || infoA.st_nlink == 1;
}

// The errors of link() that say "no hard links here" rather than "no": FAT and some network file
// systems refuse links with EPERM or EOPNOTSUPP; EMLINK means the file has too many already.
bool LinksUnavailable(int err) { return err == EPERM || err == EOPNOTSUPP || err == EMLINK; }

bool RenameNoReplace(const std::string& oldPath, const std::string& newPath) {
  if (renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  // EINVAL: the file system does not know the flag. ENOSYS: the kernel is older than 3.15.
  if (errno != EINVAL && errno != ENOSYS) return false;
  return RenameNoReplaceFallback(oldPath, newPath);
}

}  // namespace

bool PathExists(const std::string& path) {
  struct stat info;
  return Lstat(path, info);
}

bool MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
  if (RenameNoReplace(oldPath, newPath)) return true;
  // The target "exists" because it is the entry being renamed: a plain rename carries out the
  // new spelling, and cannot replace anything else.
  return errno == EEXIST && SameEntry(oldPath, newPath) && PlainRename(oldPath, newPath);
}

bool RenameNoReplaceFallback(const std::string& oldPath, const std::string& newPath) {
  struct stat info;
  if (!Lstat(oldPath, info)) return false;
  return S_ISREG(info.st_mode) ? LinkThenUnlink(oldPath, newPath)
                               : CheckThenRename(oldPath, newPath);
}

bool LinkThenUnlink(const std::string& oldPath, const std::string& newPath) {
  if (link(oldPath.c_str(), newPath.c_str()) != 0)
    return LinksUnavailable(errno) && CheckThenRename(oldPath, newPath);
  if (unlink(oldPath.c_str()) == 0) return true;
  // The file now has both names; take the new one back so that the failure changes nothing.
  const int err = errno;
  unlink(newPath.c_str());
  errno = err;
  return false;
}

// POSIX offers no rename that refuses an existing target, and link() cannot stand in for folders,
// so looking first is the best left. Something created at newPath by another process between the
// look and the rename is replaced: only an empty folder when a folder is renamed (rename() refuses
// a folder that has content and anything that is not a folder), any file when a link or special
// file is renamed. That window is short and only opens on file systems without the flag.
bool CheckThenRename(const std::string& oldPath, const std::string& newPath) {
  if (PathExists(newPath)) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;  // cannot tell whether it is free (access denied, ...)
  return PlainRename(oldPath, newPath);
}

}  // namespace varnel
