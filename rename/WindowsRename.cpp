// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the rename seam. MoveFileExW without MOVEFILE_REPLACE_EXISTING refuses an
// existing target atomically and carries out a change of case on its own.

#include <windows.h>

#include <cerrno>

#include "rename/PlatformRename.h"
#include "rename/WindowsText.h"

namespace varnel {

namespace {

bool FileInformation(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE file = CreateFileW(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber,
          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// Whether the target is another hard link of the file being renamed. Windows refuses that
// rename as it refuses any existing target, but wine, like rename() on Linux, reports success
// and changes nothing. A change of case reaches the one name of the file, which must go on.
bool AnotherLinkOfTheSameFile(const std::wstring& from, const std::wstring& to) {
  if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  BY_HANDLE_FILE_INFORMATION a, b;
  if (!FileInformation(from, a) || !FileInformation(to, b)) return false;
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow && a.nNumberOfLinks > 1;
}

// The apply keeps the errno of a failed rename, as the Linux side leaves it.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return EINVAL;
    default:
      return EIO;
  }
}

}  // namespace

// Windows tells a file's index only once the file is open: that open is made for files that
// exist, where the identity is asked for, which the apply's journal needs anyway.
bool PathExists(const std::string& path, FileIdentity* identity) {
  if (identity) *identity = {};
  const std::wstring wide = SystemPath(path);
  if (wide.empty() || GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (identity && FileInformation(wide, info)) *identity = IdentityOf(info);
  return true;
}

bool SameEntry(const std::string& a, const std::string& b) {
  const std::wstring wideA = SystemPath(a), wideB = SystemPath(b);
  BY_HANDLE_FILE_INFORMATION infoA, infoB;
  if (wideA.empty() || wideB.empty() || !FileInformation(wideA, infoA) ||
      !FileInformation(wideB, infoB))
    return false;
  return infoA.dwVolumeSerialNumber == infoB.dwVolumeSerialNumber &&
         infoA.nFileIndexHigh == infoB.nFileIndexHigh &&
         infoA.nFileIndexLow == infoB.nFileIndexLow &&
         ((infoA.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || infoA.nNumberOfLinks == 1);
}

// The long-path form (LongPathForm) takes 32,767 UTF-16 units, which no count of UTF-8 bytes
// tells: the system answers.
std::size_t LongestPath() { return 0; }

std::optional<std::pair<std::uint64_t, std::uint64_t>> FolderIdentity(const std::string& folder) {
  BY_HANDLE_FILE_INFORMATION info;
  const std::wstring wide = SystemPath(folder.empty() ? "." : folder);
  if (wide.empty() || !FileInformation(wide, info)) return std::nullopt;
  return std::pair<std::uint64_t, std::uint64_t>(
      info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow);
}

// Windows takes ".." by the text of a path, before any link is followed: the full path of a
// folder is where it is. Paths in the long form are left as they are spelled.
std::optional<std::string> ResolvedFolderPath(const std::string& folder) {
  const std::wstring wide = SystemPath(folder.empty() ? "." : folder);
  if (wide.empty() || wide.starts_with(L"\\\\?\\")) return std::nullopt;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(wide.c_str(), size, full.data(), nullptr));
  std::optional<std::string> path = Utf8FromWide(full);
  if (path && !path->ends_with('\\')) *path += '\\';
  return path;
}

// Whether this user may write to a folder is a question of its access list, which only the
// rename answers cheaply.
int FolderRefusal(const std::string&) { return 0; }

// Windows has no sticky folders: whether a file may be renamed is the folder's to say.
bool GuardsEachFile(const std::string&) { return false; }

// NTFS keeps a file's index through renames; FAT numbers by place, which the undo's look at the
// name then finds unchanged by a rename within the folder.
bool NumbersStayWithFiles(const std::string&) { return true; }

int FileRefusal(const std::string&, std::string_view) { return 0; }

// The volume's serial number and the file's index, which stay with the file when it is renamed.
// Windows gives them only for an open file, so this costs an open per file: the apply asks for
// the files it journals, and the undo for those it renames back.
FileIdentity IdentityAt(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  BY_HANDLE_FILE_INFORMATION info;
  if (wide.empty() || !FileInformation(wide, info)) return {};
  return IdentityOf(info);
}

// MoveFileExW renames in one step: no rename leaves a second name behind.
bool RemoveSecondName(const std::string&, const std::string&, FileIdentity) { return false; }

bool MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
  const std::wstring from = SystemPath(oldPath), to = SystemPath(newPath);
  if (from.empty() || to.empty()) {
    errno = EINVAL;  // not UTF-8: no name Windows could hold
    return false;
  }
  if (AnotherLinkOfTheSameFile(from, to)) {
    errno = EEXIST;
    return false;
  }
  if (MoveFileExW(from.c_str(), to.c_str(), 0)) return true;
  errno = ErrnoOf(GetLastError());
  return false;
}

}  // namespace varnel
