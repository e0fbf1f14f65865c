// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The seam between the rename rules and the system: the only calls that touch the disk.
// PosixRename.cpp, PosixIdentity.cpp and PosixFolder.cpp implement them on Linux,
// WindowsRename.cpp, WindowsFolder.cpp and FolderByPath.cpp on Windows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rename/FileIdentity.h"

namespace varnel {

// Whether anything (file, folder, dangling link) exists at path; links are not followed. When
// identity is given, it gets the device and inode that IdentityAt would answer, from the same
// look, without the stamp.
bool PathExists(const std::string& path, FileIdentity* identity = nullptr);

// Whether both paths reach one and the same directory entry, spelled two ways: a change of case
// on a disk that ignores case, or "d/a" and "d/./a". Two hard links of one file are two entries.
bool SameEntry(const std::string& a, const std::string& b);

// The longest path, in bytes, that the system takes; 0 where its limit is not one of bytes.
std::size_t LongestPath();

// The device and inode of the folder that folder (ending with its separator; empty for the
// working folder) reaches, links followed; nothing when it cannot be asked or the system has no
// such numbers.
std::optional<std::pair<std::uint64_t, std::uint64_t>> FolderIdentity(const std::string& folder);

// The absolute path that folder (ending with its separator; empty for the working folder)
// reaches, links and ".." followed, ending with its separator; nothing when it cannot be told
// (gone, no folder, or a path longer than the system resolves).
std::optional<std::string> ResolvedFolderPath(const std::string& folder);

// The errno that any rename within folder would meet: EACCES where this user may not write to it,
// EROFS on a file system mounted read-only; 0 when it may rename there, or cannot tell.
int FolderRefusal(const std::string& folder);

// Whether the files of folder may each refuse a rename of their own: in a folder with the sticky
// bit (as /tmp) that this user neither owns nor overrides as the superuser, only a file's owner
// may rename it. Asked once a folder.
bool GuardsEachFile(const std::string& folder);

// In a folder that GuardsEachFile, the errno that a rename of folder + name would meet: EPERM for
// a file of another user; 0 when it may be renamed, or when it cannot tell.
int FileRefusal(const std::string& folder, std::string_view name);

// The identity of what is at path, links not followed, with the stamp its file system gives;
// unknown when nothing is there or the system gives none. On Windows: the volume's serial number
// and the file's index.
FileIdentity IdentityAt(const std::string& path);

// Whether the inode numbers of folder's files stay with them (renamed, and from one look to the
// next), so that an undo can tell a file by its number. Not on a FUSE file system that makes its
// numbers up: one whose listing gives other numbers than lstat (sshfs gives none, FAT through
// FUSE its own), or rclone, which numbers a file anew when it reads its folder again. Asked once
// a folder; yes where the system cannot tell.
bool NumbersStayWithFiles(const std::string& folder);

// Removes the name path when it is a second name of the file of identity that keep names too:
// what a rename killed halfway may leave. Returns whether it removed it.
bool RemoveSecondName(const std::string& path, const std::string& keep, FileIdentity identity);

// Moves oldPath to newPath unless something other than the same item is at newPath.
// Both paths are non-empty, hold no zero byte and differ.
bool MoveNoReplace(const std::string& oldPath, const std::string& newPath);

// What a folder's file system was found to do, learnt at the first rename that needed it and kept
// for the folder's other renames, so that each row does not ask again. Windows learns nothing.
struct FolderTraits {
  bool refusesNoReplaceFlag = false;  // renameat2 answered RENAME_NOREPLACE with EINVAL
  bool refusesLinks = false;          // link() failed (EPERM on FAT, EIO on rclone)
  bool numbersEachName = false;       // two names of one file got two inode numbers (sshfs)
  bool numbersKnown = false;          // whether numbersEachName was found out yet
};

// A folder held open while names within it are renamed, so that the system looks the folder's
// path up once instead of for every file. Where the system has no such handle, or the folder
// cannot be opened, each name is joined to the path, which gives the same results.
class OpenFolder {
 public:
  // folder: a path ending with its separator; empty for the working folder.
  explicit OpenFolder(std::string folder);
  ~OpenFolder();
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // MoveNoReplace(Path() + oldName, Path() + newName); both names are non-empty, hold no zero
  // byte and differ.
  bool MoveNoReplace(const std::string& oldName, const std::string& newName) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  [[maybe_unused]] int handle_ = -1;  // the system's handle of the folder (unused on Windows)
  [[maybe_unused]] mutable FolderTraits traits_;
};

// Calls onName with the name of every entry of folder (a path ending with its separator; empty
// for the working folder), "." and ".." left out, until it returns false; a folder that does
// not exist holds nothing. Returns false when the folder cannot be listed, holds more than
// maxEntries entries or onName stopped the listing; the names passed until then are to be
// dropped. When inode is given, it holds the inode number of each name while onName is called
// with it (0 where the listing gives none).
bool ListFolder(const std::string& folder, std::size_t maxEntries,
                const std::function<bool(std::string_view name)>& onName,
                std::uint64_t* inode = nullptr);

}  // namespace varnel
