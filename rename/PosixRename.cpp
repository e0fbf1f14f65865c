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

#include "rename/NewNameCheck.h"
#include "rename/NoReplaceFallback.h"
#include "rename/PlatformRename.h"

namespace varnel {

namespace {

bool Lstat(const std::string& path, struct stat& info) { return lstat(path.c_str(), &info) == 0; }

bool PlainRename(const std::string& oldPath, const std::string& newPath) {
  return std::rename(oldPath.c_str(), newPath.c_str()) == 0;
}

// renameat2 with RENAME_NOREPLACE of two names relative to folder; true when it renamed.
// Otherwise errno says why, and traits whether the flag itself was refused: once it was, the
// folder's other renames go straight to the fallback.
bool RenameAtNoReplace(int folder, const char* oldName, const char* newName, FolderTraits& traits) {
  traits.refusesNoReplaceFlag = traits.refusesNoReplaceFlag || FallbackSeam().refuseNoReplaceFlag;
  if (traits.refusesNoReplaceFlag) return false;
  if (renameat2(folder, oldName, folder, newName, RENAME_NOREPLACE) == 0) return true;
  // EINVAL: the file system does not know the flag. ENOSYS: the kernel is older than 3.15.
  traits.refusesNoReplaceFlag = errno == EINVAL || errno == ENOSYS;
  return false;
}

// What remains of MoveNoReplace once the flagged rename did not happen, errno still its.
bool MoveAfterFlagFailed(const std::string& oldPath, const std::string& newPath,
                         FolderTraits& traits) {
  if (traits.refusesNoReplaceFlag && RenameNoReplaceFallback(oldPath, newPath, traits)) return true;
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

// Whether the two paths carry one inode number; a file system that numbers each name (sshfs)
// answers no for two names of one file.
bool SameNumbers(const std::string& a, const std::string& b) {
  struct stat infoA, infoB;
  return !FallbackSeam().numberEachName && Lstat(a, infoA) && Lstat(b, infoB) &&
         SameInode(infoA, infoB);
}

// A name in path's folder that no other process uses: this process's id and a counter, and the
// mark of path's name.
std::string AsideName(const std::string& path) {
  static unsigned long counter = 0;
  const std::size_t slash = path.rfind('/') + 1;  // 0 without one
  return path.substr(0, slash).append(kAsidePrefix) + std::to_string(getpid()) + "-" +
         std::to_string(++counter) + AsideMark(std::string_view(path).substr(slash));
}

int Link(const std::string& from, const std::string& to) {
  if (FallbackSeam().refuseLinks) {
    errno = EIO;
    return -1;
  }
  return link(from.c_str(), to.c_str());
}

// Whether the folder's file system gives two names of one file one inode number, found out once
// a folder on two names of this process's own, which no other process touches: the numbers of
// a later link can then tell the item linked from one that took the name meanwhile.
void LearnNumbering(const std::string& aside, FolderTraits& traits) {
  if (traits.numbersKnown) return;
  const std::string second = AsideName(aside);
  if (Link(aside, second) != 0) {
    traits.refusesLinks = errno != ENOENT;
    return;
  }
  traits.numbersEachName = !SameNumbers(aside, second);
  traits.numbersKnown = true;
  unlink(second.c_str());
}

// Without hard links: an empty file made where nothing is (O_EXCL), then the item renamed over
// it. What remains: a process that itself replaces the name (renames a file of its own over the
// empty file) between the two steps loses what it put there.
bool PlaceholderFileThenRename(const std::string& aside, const std::string& path) {
  const int made = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (made < 0) return false;
  // rclone, without its cache, still makes an empty file after close has returned, and a rename
  // over it then loses the item renamed: a byte written makes close wait until the file is there.
  const bool written = write(made, "", 1) == 1;
  const int err = errno;
  if (close(made) != 0 || !written) {
    unlink(path.c_str());
    errno = written ? EIO : err;
    return false;
  }
  Race(FallbackMoment::AfterPlaceholder);
  if (PlainRename(aside, path)) return true;
  const int renameError = errno;
  unlink(path.c_str());
  errno = renameError;
  return false;
}

// Gives the item at aside, a name of this process's own, the name path when nothing is there,
// and removes the aside name; leaves it aside otherwise. A link names the item itself, so the
// aside name goes once the numbers show that path holds it. A file system that numbers each
// name gets the empty file renamed over instead: the number the item has stays with it there,
// as the undo's check of its identity needs, and the window left is the same as a link's would
// be there (another process that replaces path in between loses its own item or ours).
bool TakeFreeName(const std::string& aside, const std::string& path, FolderTraits& traits) {
  if (!traits.refusesLinks) LearnNumbering(aside, traits);
  if (!traits.refusesLinks && !traits.numbersEachName) {
    if (Link(aside, path) == 0) {
      Race(FallbackMoment::AfterLink);
      if (SameNumbers(aside, path)) {
        unlink(aside.c_str());
        return true;
      }
      errno = EEXIST;
      return false;
    }
    if (errno == EEXIST || errno == ENOENT) return false;
    traits.refusesLinks = true;
  }
  return PlaceholderFileThenRename(aside, path);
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
// single link; folders cannot be linked. A file system that numbers each spelling of a name
// (FAT and exFAT through FUSE) is told by the folder's case rule instead: it ignores case when it
// finds a spelling that its listing does not hold, and then the one entry it finds is the one
// that differs in case only.
bool SameEntry(const std::string& a, const std::string& b) {
  struct stat infoA, infoB;
  if (!Lstat(a, infoA) || !Lstat(b, infoB)) return false;
  if (infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino)
    return S_ISDIR(infoA.st_mode) || infoA.st_nlink == 1;
  const std::size_t slash = a.rfind('/') + 1;  // 0 without one
  const std::string_view nameA = std::string_view(a).substr(slash);
  const std::string_view nameB = std::string_view(b).substr(slash);
  if (a.compare(0, slash, b, 0, slash) != 0 || nameB.find('/') != std::string_view::npos ||
      !DiffersInCaseOnly(nameA, nameB))
    return false;
  bool listed = false;
  return ListFolder(a.substr(0, slash), std::size_t(-1),
                    [&](std::string_view name) { return !(listed = name == nameB); }) &&
         !listed;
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

// One more link than the one kept, and the same file: removing it loses nothing.
bool RemoveSecondName(const std::string& path, const std::string& keep, FileIdentity identity) {
  struct stat there, kept;
  return identity.Known() && Lstat(path, there) && Lstat(keep, kept) && SameInode(there, kept) &&
         there.st_nlink >= 2 && !S_ISDIR(there.st_mode) &&
         FileIdentity{static_cast<std::uint64_t>(there.st_dev),
                      static_cast<std::uint64_t>(there.st_ino)} == identity &&
         unlink(path.c_str()) == 0;
}

bool MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
  FolderTraits traits;
  return RenameAtNoReplace(AT_FDCWD, oldPath.c_str(), newPath.c_str(), traits) ||
         MoveAfterFlagFailed(oldPath, newPath, traits);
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
  const bool byPath = handle_ == -1;
  if (!byPath && RenameAtNoReplace(handle_, oldName.c_str(), newName.c_str(), traits_)) return true;
  const int error = errno;
  const std::string oldPath = path_ + oldName, newPath = path_ + newName;
  errno = error;
  if (byPath && RenameAtNoReplace(AT_FDCWD, oldPath.c_str(), newPath.c_str(), traits_)) return true;
  return MoveAfterFlagFailed(oldPath, newPath, traits_);
}

bool RenameNoReplaceFallback(const std::string& oldPath, const std::string& newPath,
                             FolderTraits& traits) {
  struct stat info;
  if (!Lstat(oldPath, info)) return false;
  return S_ISDIR(info.st_mode) ? PlaceholderThenRename(oldPath, newPath)
                               : MoveAsideThenLink(oldPath, newPath, traits);
}

// Unlinking oldPath after a link to newPath would remove whatever another process put there in
// between, and where inode numbers are made up for each name (sshfs) nothing tells whether it
// did. Moved aside first, the item is under a name no one else uses, and every later step acts
// on that name. What remains: the moves aside and back are plain renames, which would replace
// an item at the aside name, a name of this process's own that no other program has reason to
// use.
bool MoveAsideThenLink(const std::string& oldPath, const std::string& newPath,
                       FolderTraits& traits) {
  const std::string aside = AsideName(oldPath);
  if (!PlainRename(oldPath, aside)) return false;
  Race(FallbackMoment::AfterMoveAside);
  if (TakeFreeName(aside, newPath, traits)) return true;
  const int err = errno;
  TakeFreeName(aside, oldPath, traits);
  errno = err;
  return false;
}

// rename() replaces an empty folder, and the placeholder is one. What remains: another process
// that removes the placeholder and puts an empty folder of its own there before the rename
// loses that empty folder (anything else there makes the rename fail), and the removal of the
// placeholder after a failed rename removes such an empty folder too. A file system that
// refuses to rename over a folder at all (EPERM: FAT through FUSE; EEXIST: rclone) gets the
// placeholder removed and the name looked at (CheckThenRename): the same window, between the
// look and the rename.
bool PlaceholderThenRename(const std::string& oldPath, const std::string& newPath) {
  if (mkdir(newPath.c_str(), 0700) != 0) return false;
  Race(FallbackMoment::AfterPlaceholder);
  const bool refusedOverFolder = FallbackSeam().refuseRenameOverFolder;
  if (!refusedOverFolder && PlainRename(oldPath, newPath)) return true;
  const int err = refusedOverFolder ? EPERM : errno;
  // Not removed when something was put into it meanwhile (the rename then said ENOTEMPTY or
  // EEXIST for that): the look finds it taken.
  rmdir(newPath.c_str());
  if (err == EPERM || err == EEXIST || err == ENOTEMPTY) return CheckThenRename(oldPath, newPath);
  errno = err;
  return false;
}

FallbackTestSeam& FallbackSeam() {
  static FallbackTestSeam seam;
  return seam;
}

// Looking first is the best left for a folder where a rename over a folder is refused. Something
// created at newPath by another process between the look and the rename is replaced. That window
// is short and only opens for folders on file systems that have neither the flag nor a rename
// over an empty folder (FAT through FUSE, rclone).
bool CheckThenRename(const std::string& oldPath, const std::string& newPath) {
  if (PathExists(newPath)) {
    errno = EEXIST;
    return false;
  }
  if (errno != ENOENT) return false;  // cannot tell whether it is free (access denied, ...)
  return PlainRename(oldPath, newPath);
}

}  // namespace varnel
