// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renaming without replacing on a POSIX file system that refuses the RENAME_NOREPLACE flag
// (FUSE mounts, some network file systems). Each function fails with errno EEXIST when
// something is at newPath, never removes a name that another process could have used
// meanwhile, and leaves nothing changed when it fails. Apart from tests, only PosixRename.cpp
// calls these.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "rename/PlatformRename.h"

namespace varnel {

// How the names of this process's own begin, at which a file waits while it is renamed
// (followed by the process's id, a counter and AsideMark of the file's old name).
inline constexpr std::string_view kAsidePrefix = ".varnel-aside-";

// A mark of a file's old name in its aside name, so that an undo after a kill can tell whose
// file waits there where inode numbers cannot: "-" and a 64-bit FNV-1a hash of the name in hex.
inline std::string AsideMark(std::string_view oldName) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : oldName) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string mark(17, '-');
  for (std::size_t i = 16; i > 0; --i, hash >>= 4) mark[i] = kDigits[hash & 15];
  return mark;
}

// Picks PlaceholderThenRename for a folder and MoveAsideThenLink for anything else.
bool RenameNoReplaceFallback(const std::string& oldPath, const std::string& newPath,
                             FolderTraits& traits);

// Anything but a folder: moves oldPath aside to a name of this process's own, then gives that
// the name newPath only when nothing is there (a hard link, which refuses an existing target
// atomically; where the file system has none, an empty file made with O_EXCL and renamed over),
// then removes the aside name. Every step is judged by what it did itself, not by inode numbers,
// which some file systems make up for each name. When newPath is taken, the item goes back to
// oldPath the same way; only when another process took oldPath meanwhile does it stay aside.
bool MoveAsideThenLink(const std::string& oldPath, const std::string& newPath,
                       FolderTraits& traits);

// Folders: makes an empty folder at newPath (refused when anything is there), then renames the
// folder over it; the placeholder is removed again when that fails. Where the file system
// refuses the rename over a folder, the name, free again, is taken as CheckThenRename does.
bool PlaceholderThenRename(const std::string& oldPath, const std::string& newPath);

// Renames only when nothing is at newPath. Not atomic (see the source).
bool CheckThenRename(const std::string& oldPath, const std::string& newPath);

// The moments between the steps of the fallbacks where another process could act.
enum class FallbackMoment { AfterMoveAside, AfterLink, AfterPlaceholder };

// For tests: a file system that refuses the flag, and another process acting at each moment.
struct FallbackTestSeam {
  bool refuseNoReplaceFlag = false;
  bool refuseRenameOverFolder = false;  // EPERM, as FAT through FUSE answers
  bool refuseLinks = false;             // EIO, as rclone answers
  bool numberEachName = false;          // as sshfs numbers the names of one file
  std::function<void(FallbackMoment)> racer;
};

// The seam every rename consults; tests set it and reset it.
FallbackTestSeam& FallbackSeam();

}  // namespace varnel
