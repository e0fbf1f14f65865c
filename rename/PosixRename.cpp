// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux side of the rename seam, with the fallbacks for file systems that refuse
// RENAME_NOREPLACE. Every system call of the rename lives in this file.

#include <fcntl.h>  // AT_FDCWD
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>  // PATH_MAX
#include <cstdio>   // rename, renameat2 and RENAME_NOREPLACE (glibc 2.28 and later)
#include <cstdlib>  // realpath

#include "rename/NoReplaceFallback.h"
#include "rename/PlatformRename.h"

namespace varnel {

namespace {

bool Lstat(const std::string& path, struct stat& info) { return lstat(path.c_str(), &info) == 0; }

bool PlainRename(const std::string& oldPath, const std::string& newPath) {
  return std::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

// The errors of link() that say "no hard links here" rather than "no": FAT and some network file
// systems refuse links with EPERM or EOPNOTSUPP; EMLINK means the file has too many already.
bool LinksUnavailable(int err) { return err == EPERM || err == EOPNOTSUPP || err == EMLINK; }

// renameat2 with RENAME_NOREPLACE of two names relative to folder; true when it renamed.
// Otherwise errno says why, and *needsFallback whether the flag itself was refused.
bool RenameAtNoReplace(int folder, const char* oldName, const char* newName, bool* needsFallback) {
  *needsFallback = FallbackSeam().refuseNoReplaceFlag;
  if (*needsFallback) return false;
  if (renameat2(folder, oldName, folder, newName, RENAME_NOREPLACE) == 0) return true;
  // EINVAL: the file system does not know the flag. ENOSYS: the kernel is older than 3.15.
  *needsFallback = errno == EINVAL || errno == ENOSYS;
  return false;
}

// What remains of MoveNoReplace once the flagged rename did not happen, errno still its.
bool MoveAfterFlagFailed(const std::string& oldPath, const std::string& newPath,
                         bool needsFallback) {
  if (needsFallback && RenameNoReplaceFallback(oldPath, newPath)) return true;
  // The target "exists" because it is the entry being renamed: a plain rename carries out the
  // new spelling, and cannot replace anything else.
  return errno == EEXIST && SameEntry(oldPath, newPath) && PlainRename(oldPath, newPath);
}

void Race(FallbackMoment moment) {
  if (FallbackSeam().racer) FallbackSeam().racer(moment);
}

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether path now holds the item that `was` describes.
bool Holds(const std::string& path, const struct stat& was) {
  struct stat info;
  return Lstat(path, info) && SameInode(info, was);
}

// A name in path's folder that no other process uses: this process's id and a counter.
std::string AsideName(const std::string& path) {
  static unsigned long counter = 0;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  return folder + ".varnel-aside-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// Gives the item at aside the name path back, unless something has taken path meanwhile: then
// it stays at aside, which loses nothing.
void PutBack(const std::string& aside, const std::string& path) {
  if (link(aside.c_str(), path.c_str()) == 0) unlink(aside.c_str());
}

}  // namespace

bool PathExists(const std::string& path, FileIdentity* identity) {
  struct stat info;
  const bool exists = Lstat(path, info);
  if (identity)
    *identity = exists ? FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                                      static_cast<std::uint64_t>(info.st_ino)}
                       : FileIdentity();
  return exists;
}

// Two hard links of one file share the inode too but are two entries, so a file must have a
// single link; folders cannot be linked.
bool SameEntry(const std::string& a, const std::string& b) {
  struct stat infoA, infoB;
  if (!Lstat(a, infoA) || !Lstat(b, infoB)) return false;
  if (infoA.st_dev != infoB.st_dev || infoA.st_ino != infoB.st_ino) return false;
  return S_ISDIR(infoA.st_mode) || infoA.st_nlink == 1;
}

// PATH_MAX counts the zero byte that ends a path.
std::size_t LongestPath() { return PATH_MAX - 1; }

std::optional<std::pair<std::uint64_t, std::uint64_t>> FolderIdentity(const std::string& folder) {
  struct stat info;
  if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0) return std::nullopt;
  return std::pair<std::uint64_t, std::uint64_t>(info.st_dev, info.st_ino);
}

std::optional<std::string> ResolvedFolderPath(const std::string& folder) {
  char* const resolved = realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string path(resolved);
  std::free(resolved);
  if (!path.ends_with('/')) path += '/';
  return path;
}

// access() answers for the real user, as a rename by this process would be judged, and knows a
// read-only mount.
int FolderRefusal(const std::string& folder) {
  if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0) return 0;
  return errno == EACCES || errno == EROFS ? errno : 0;
}

bool GuardsEachFile(const std::string& folder) {
  struct stat info;
  if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0) return false;
  const uid_t user = geteuid();
  return (info.st_mode & S_ISVTX) != 0 && user != 0 && info.st_uid != user;
}

int FileRefusal(const std::string& folder, std::string_view name) {
  struct stat info;
  if (!Lstat(std::string(folder).append(name), info)) return 0;
  return info.st_uid != geteuid() ? EPERM : 0;
}

FileIdentity IdentityAt(const std::string& path) {
  struct stat info;
  if (!Lstat(path, info)) return {};
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
  bool needsFallback = false;
  return RenameAtNoReplace(AT_FDCWD, oldPath.c_str(), newPath.c_str(), &needsFallback) ||
         MoveAfterFlagFailed(oldPath, newPath, needsFallback);
}

// O_PATH asks for no permission on the folder itself, only for a handle to name it by, as a
// rename by path would need.
OpenFolder::OpenFolder(std::string folder) : path_(std::move(folder)) {
  handle_ = path_.empty() ? AT_FDCWD : open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

OpenFolder::~OpenFolder() {
  if (handle_ >= 0) close(handle_);
}

// The paths are joined only when the flagged rename fails: the fallbacks and the check for a
// change of case work on paths, and are rare.
bool OpenFolder::MoveNoReplace(const std::string& oldName, const std::string& newName) const {
  if (handle_ == -1) return varnel::MoveNoReplace(path_ + oldName, path_ + newName);
  bool needsFallback = false;
  if (RenameAtNoReplace(handle_, oldName.c_str(), newName.c_str(), &needsFallback)) return true;
  const int error = errno;
  const std::string oldPath = path_ + oldName, newPath = path_ + newName;
  errno = error;
  return MoveAfterFlagFailed(oldPath, newPath, needsFallback);
}

bool RenameNoReplaceFallback(const std::string& oldPath, const std::string& newPath) {
  struct stat info;
  if (!Lstat(oldPath, info)) return false;
  return S_ISDIR(info.st_mode) ? PlaceholderThenRename(oldPath, newPath)
                               : LinkThenMoveAside(oldPath, newPath);
}

// Unlinking oldPath right after the link would remove whatever another process put there in
// between. Moved aside first, the item can be checked: is it the one linked at newPath? Only
// then is the aside name removed; otherwise it goes back to oldPath. What remains: the move
// aside is a plain rename, which would replace an item at the aside name, a name of this
// process's own that no other program has reason to use.
bool LinkThenMoveAside(const std::string& oldPath, const std::string& newPath) {
  struct stat item;
  if (!Lstat(oldPath, item)) return false;
  if (link(oldPath.c_str(), newPath.c_str()) != 0)
    return LinksUnavailable(errno) && CheckThenRename(oldPath, newPath);
  Race(FallbackMoment::AfterLink);
  const std::string aside = AsideName(oldPath);
  if (PlainRename(oldPath, aside)) {
    Race(FallbackMoment::AfterMoveAside);
    struct stat moved;
    if (Lstat(aside, moved) && Holds(newPath, moved)) {
      unlink(aside.c_str());
      return true;
    }
    PutBack(aside, oldPath);
  }
  // Another item took oldPath or newPath meanwhile. The rename happened when newPath holds the
  // item (and oldPath now someone else's); if not, the item is back at oldPath.
  if (Holds(newPath, item)) return true;
  errno = EEXIST;
  return false;
}

// rename() replaces an empty folder, and the placeholder is one. What remains: another process
// that removes the placeholder and puts an empty folder of its own there before the rename
// loses that empty folder (anything else there makes the rename fail), and the removal of the
// placeholder after a failed rename removes such an empty folder too. A file system that
// refuses to rename over a folder at all (EPERM: FAT through FUSE) gets the placeholder removed
// and the name looked at (CheckThenRename): the same window, between the look and the rename.
bool PlaceholderThenRename(const std::string& oldPath, const std::string& newPath) {
  if (mkdir(newPath.c_str(), 0700) != 0) return false;
  Race(FallbackMoment::AfterPlaceholder);
  const bool refusedOverFolder = FallbackSeam().refuseRenameOverFolder;
  if (!refusedOverFolder && PlainRename(oldPath, newPath)) return true;
  const int err = refusedOverFolder ? EPERM : errno;
  // Not removed when something was put into it meanwhile: the look then finds it taken.
  rmdir(newPath.c_str());
  if (err == EPERM) return CheckThenRename(oldPath, newPath);
  errno = err;
  return false;
}

FallbackTestSeam& FallbackSeam() {
  static FallbackTestSeam seam;
  return seam;
}

// Without hard links, looking first is the best left. Something created at newPath by another
// process between the look and the rename is replaced. That window is short and only opens on
// file systems that have neither the flag nor hard links (FAT through FUSE).
bool CheckThenRename(const std::string& oldPath, const std::string& newPath) {
  if (PathExists(newPath)) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;  // cannot tell whether it is free (access denied, ...)
  return PlainRename(oldPath, newPath);
}

}  // namespace varnel
