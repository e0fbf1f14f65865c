// The Windows side of the rename seam. MoveFileExW without MOVEFILE_REPLACE_EXISTING refuses an
// existing target atomically and carries out a change of case on its own.

#include <windows.h>

#include "PlatformRename.h"

namespace varnel {

namespace {

// Names travel as UTF-8 bytes; bytes that are not UTF-8 give an empty text, which then fails.
std::wstring Wide(const std::string& path) {
  const int length = static_cast<int>(path.size());
  const int size =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), length, wide.data(), size);
  return wide;
}

}  // namespace

bool PathExists(const std::string& path) {
  const std::wstring wide = Wide(path);
  return !wide.empty() && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
  const std::wstring from = Wide(oldPath), to = Wide(newPath);
  return !from.empty() && !to.empty() && MoveFileExW(from.c_str(), to.c_str(), 0) != 0;
}

}  // namespace varnel
