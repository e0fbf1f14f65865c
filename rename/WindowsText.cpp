// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/WindowsText.h"

#include <windows.h>

namespace varnel {

namespace {

// Paths of MAX_PATH characters and more reach the file system only in the "\\?\" form, which
// Windows takes literally: the path is made full first ("\" only, no "." or ".."). Shorter
// paths are left to the usual rules, so that they mean what they mean to every other program.
std::wstring LongPathForm(const std::wstring& path) {
  if (path.empty() || path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return path;
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  if (full.size() > 2 && full[1] == L':') return L"\\\\?\\" + full;
  if (full.starts_with(L"\\\\") && !full.starts_with(L"\\\\.\\"))
    return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share\...
  return full;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
  const int length = static_cast<int>(utf8.size());
  const int size =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), size);
  return wide;
}

std::optional<std::string> Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, nullptr,
                                       0, nullptr, nullptr);
  if (size <= 0) return std::nullopt;
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), length, utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::wstring SystemPath(const std::string& path) { return LongPathForm(WideFromUtf8(path)); }

}  // namespace varnel
