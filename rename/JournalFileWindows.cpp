// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the journal's system calls: the plan reaches the disk (FlushFileBuffers)
// before the first rename, and the entry states are kept in a mapped view of the file, which
// the system writes back even when the process is killed.
#include <windows.h>

#include <algorithm>

#include "rename/Journal.h"
#include "rename/JournalFile.h"
#include "rename/WindowsText.h"

namespace varnel {
namespace {

// FormatMessageW allocates the text itself, which LocalFree releases. Trailing line breaks,
// periods and spaces are trimmed so the text reads well after a colon, so "Access is denied.\r\n"
// becomes "Access is denied". When there is no text or it cannot be converted, the result is
// "error " and the number.
std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring_view message(text, length);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L'.' || message.back() == L' '))
    message.remove_suffix(1);
  std::string utf8 = Utf8FromWide(message).value_or("");
  LocalFree(text);
  return utf8.empty() ? "error " + std::to_string(error) : utf8;
}

// The message reads as what, the path, then the system's text, for example "cannot write the
// journal C:\j: Access is denied".
[[noreturn]] void Throw(const std::string& what, const std::string& path, DWORD error) {
  throw JournalError(what + " " + path + ": " + SystemMessage(error));
}

// The process's own environment, which the C runtime's copy may not show.
std::string Environment(const wchar_t* name) {
  // Asked with no buffer, the call returns the size including the terminator, or 0 when the
  // variable is unset. The second call returns the length without the terminator, so the resize
  // drops the terminator. An unset variable and an empty one both give an empty string.
  std::wstring value(GetEnvironmentVariableW(name, nullptr, 0), L'\0');
  if (value.empty()) return {};
  value.resize(GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
  return Utf8FromWide(value).value_or("");
}

// "C:\x", "C:/x", "\\server\share" and "\x" (the root of the current drive) all lead to the
// same place from any current folder.
bool IsAbsolute(const std::string& path) {
  // "C:" and "C:x" are not absolute: they depend on that drive's current folder.
  if (path.starts_with('\\') || path.starts_with('/')) return true;
  return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Where the first folder that could be made ends; a network path's server and share
// ("\\\\server\\share") are there or not.
std::size_t FirstFolderEnd(const std::string& path) {
  // The search starts at 1 so that the leading separator of "\a\b" is not taken as an end.
  // "C:\a\b" gives 2, so the first prefix is "C:". For "\\srv\share\j" it is the separator after
  // "share", and npos when the share ends the path.
  if (!path.starts_with("\\\\") && !path.starts_with("//")) return path.find_first_of("\\/", 1);
  const std::size_t server = path.find_first_of("\\/", 2);
  return server == std::string::npos ? server : path.find_first_of("\\/", server + 1);
}

// Owns one handle and closes it on destruction. Both null and INVALID_HANDLE_VALUE count as no
// handle, since CreateFileMappingW fails with the first and CreateFileW with the second.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (Valid()) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return handle_ && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

void WriteAll(HANDLE file, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // WriteFile takes a DWORD count, so each call writes at most 1 GiB, and the loop goes on after
    // a short write.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr))
      Throw("cannot write the journal", path, GetLastError());
    done += written;
  }
}

// Appends every chunk that nextBytes yields and adds each chunk's length to size. The file is
// flushed before the mapping is made, so the plan is on disk before the caller starts any rename.
void* MapWritten(HANDLE file, const NextBytes& nextBytes, const std::string& path,
                 std::size_t& size) {
  std::string chunk;
  while (nextBytes(chunk)) {
    WriteAll(file, chunk, path);
    size += chunk.size();
  }
  if (!FlushFileBuffers(file)) Throw("cannot write the journal", path, GetLastError());
  // Sizes 0 and 0 map the file at its current length. The mapping handle may close when this
  // returns, because the view keeps the mapping alive.
  const Handle mapping(CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, 0, nullptr));
  if (!mapping.Valid()) Throw("cannot map the journal", path, GetLastError());
  void* view = MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, 0);
  if (!view) Throw("cannot map the journal", path, GetLastError());
  return view;
}

}  // namespace

// A relative or unset value is passed over. XDG_STATE_HOME takes precedence over LOCALAPPDATA.
std::string DefaultJournalFolder() {
  const std::string state = Environment(L"XDG_STATE_HOME");
  if (IsAbsolute(state)) return state + "/varnel";
  const std::string local = Environment(L"LOCALAPPDATA");
  if (IsAbsolute(local)) return local + "\\varnel";
  throw JournalError(
      "cannot tell where journals go: neither XDG_STATE_HOME nor LOCALAPPDATA is set");
}

std::string AbsoluteFolder(const std::string& folder) {
  // An empty folder means the current one. The first call returns the buffer size including the
  // terminator, and the second returns the length without it; a zero from either call is an error.
  const std::wstring wide = folder.empty() ? std::wstring(L".") : WideFromUtf8(folder);
  const DWORD size = wide.empty() ? 0 : GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  full.resize(length);
  std::optional<std::string> utf8 = Utf8FromWide(full);
  if (length == 0 || !utf8) throw JournalError("cannot tell the absolute folder of " + folder);
  // A trailing separator lets names be appended directly: "C:\work" becomes "C:\work\".
  if (!utf8->ends_with('\\') && !utf8->ends_with('/')) *utf8 += '\\';
  return *utf8;
}

void MakeJournalFolder(const std::string& path) {
  // Creates each prefix in turn, from the first folder that can be made to the whole path. For
  // "C:\a\b" the prefixes are "C:", "C:\a" and "C:\a\b". A failure counts only when the prefix is
  // not a folder afterwards, which covers folders that already exist.
  for (std::size_t end = FirstFolderEnd(path);; end = path.find_first_of("\\/", end + 1)) {
    const std::string prefix = path.substr(0, end);
    const std::wstring wide = WideFromUtf8(prefix);
    if (!CreateDirectoryW(wide.c_str(), nullptr)) {
      const DWORD error = GetLastError();
      if (!IsFolder(wide)) Throw("cannot create the journal folder", prefix, error);
    }
    if (end == std::string::npos) return;
  }
}

MappedFile::MappedFile(const std::string& path, const NextBytes& nextBytes) {
  const std::wstring wide = WideFromUtf8(path);
  // CREATE_NEW fails when the file exists, so a journal is never written over. The handle closes
  // when the constructor returns, and the view alone keeps the file.
  const Handle file(CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) Throw("cannot create the journal", path, GetLastError());
  std::size_t size = 0;
  try {
    mapping_ = MapWritten(file.Get(), nextBytes, path, size);
  } catch (...) {
    DeleteFileW(wide.c_str());  // the open handle allows it; the file goes when it closes
    throw;
  }
  // Set only once the file is written, flushed and mapped.
  size_ = size;
}

MappedFile::~MappedFile() { UnmapViewOfFile(mapping_); }

// Reads at most bytesWanted bytes in pieces of up to 64 KiB and stops at the end of the file.
// Every kind of sharing is allowed, so it can read a journal another process holds open.
std::string ReadFileStart(const std::string& path, std::size_t bytesWanted) {
  const Handle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) Throw("cannot read the journal", path, GetLastError());
  // A device or a pipe may never end; a journal is a file of a known size.
  if (GetFileType(file.Get()) != FILE_TYPE_DISK)
    throw JournalError("cannot read the journal " + path + ": not a regular file");
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < bytesWanted) {
    DWORD n = 0;
    const DWORD wanted =
        static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, bytesWanted - bytes.size()));
    if (!ReadFile(file.Get(), buffer, wanted, &n, nullptr))
      Throw("cannot read the journal", path, GetLastError());
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

std::string ReadWholeFile(const std::string& path) {
  // With npos, the loop ends only at the end of the file.
  return ReadFileStart(path, std::string::npos);
}

std::vector<std::string> NamesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  // A missing or unreadable folder gives an empty list. Names that cannot be converted to UTF-8
  // are left out.
  const HANDLE search = FindFirstFileW((WideFromUtf8(folder) + L"\\*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    if (std::optional<std::string> utf8 = Utf8FromWide(name)) names.push_back(*utf8);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return names;
}

// Reports failure as false instead of throwing.
bool WriteByteAt(const std::string& path, std::size_t offset, char byte) {
  const Handle file(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  // The offset is split into two 32-bit halves: 0x100000010 gives OffsetHigh 1 and Offset 0x10.
  at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
  DWORD written = 0;
  return WriteFile(file.Get(), &byte, 1, &written, &at) && written == 1 &&
         FlushFileBuffers(file.Get());
}

// Failure is ignored.
void RemoveFile(const std::string& path) { DeleteFileW(WideFromUtf8(path).c_str()); }

long ProcessId() { return static_cast<long>(GetCurrentProcessId()); }

}  // namespace varnel
