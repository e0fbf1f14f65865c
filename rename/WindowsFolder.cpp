// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder on Windows, for the probe that answers many existence questions at once. The
// listing of one open folder gives each name with its file's index, which otherwise costs an open
// per file.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "rename/PlatformRename.h"
#include "rename/WindowsText.h"

namespace varnel {

namespace {

class FolderHandle {
 public:
  explicit FolderHandle(const std::wstring& path)
      : handle_(path.empty()
                    ? INVALID_HANDLE_VALUE
                    : CreateFileW(path.c_str(), FILE_LIST_DIRECTORY,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)) {}
  ~FolderHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

bool IsDotOrDotDot(const wchar_t* name, std::size_t length) {
  return (length == 1 && name[0] == L'.') || (length == 2 && name[0] == L'.' && name[1] == L'.');
}

}  // namespace

bool ListFolder(const std::string& folder, std::size_t maxEntries,
                const std::function<bool(std::string_view name)>& onName, std::uint64_t* inode) {
  const FolderHandle dir(SystemPath(folder.empty() ? "." : folder));
  if (dir.Get() == INVALID_HANDLE_VALUE) {
    // A folder that is gone (or is no folder) holds nothing, as a look at any path in it says.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME;
  }
  // Entries are aligned to 8 bytes; 64 KB holds several hundred of them.
  std::vector<std::uint64_t> buffer(8192);
  const DWORD bufferBytes = static_cast<DWORD>(buffer.size() * sizeof buffer[0]);
  std::size_t entries = 0;
  for (FILE_INFO_BY_HANDLE_CLASS part = FileIdBothDirectoryRestartInfo;;
       part = FileIdBothDirectoryInfo) {
    if (!GetFileInformationByHandleEx(dir.Get(), part, buffer.data(), bufferBytes))
      return GetLastError() == ERROR_NO_MORE_FILES;
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
    for (;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
      const std::size_t length = entry->FileNameLength / sizeof(wchar_t);
      if (!IsDotOrDotDot(entry->FileName, length)) {
        // A name that UTF-8 cannot carry (a lone surrogate) cannot be compared with the rows'
        // names: the folder is asked name by name instead.
        const std::optional<std::string> name =
            Utf8FromWide(std::wstring_view(entry->FileName, length));
        if (!name) return false;
        if (inode) *inode = static_cast<std::uint64_t>(entry->FileId.QuadPart);
        if (++entries > maxEntries || !onName(*name)) return false;
      }
      if (entry->NextEntryOffset == 0) break;
      bytes += entry->NextEntryOffset;
    }
  }
}

}  // namespace varnel
