// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of RunCli: CreateProcessW with one command line, and a thread per pipe so
// that neither side can block the other.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "CliProcess.h"
#include "StartRetries.h"

namespace varnel::test {
namespace {

std::wstring Wide(std::string_view utf8) {
  const int length = static_cast<int>(utf8.size());
  const int size =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
  if (length > 0 && size <= 0) throw std::runtime_error("an argument is not UTF-8");
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), size);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(std::max(size, 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// The system's own words for error, without the line end they come with.
std::string SystemText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0) return "no text for this error";
  std::wstring_view words(text, length);
  while (!words.empty() && std::iswspace(words.back())) words.remove_suffix(1);
  const std::string utf8 = Utf8(words);
  LocalFree(text);
  return utf8;
}

// Reasons a start fails that no second try changes: the program or its folder is not there, or
// is no program. Any other reason is tried again, for under wine a child that dies while it
// starts fails CreateProcessW with whatever it died of, and a file held by another process (the
// linker, a virus scanner) is refused for a moment with ERROR_ACCESS_DENIED or
// ERROR_SHARING_VIOLATION.
bool Lasting(int error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER:
      return true;
    default:
      return false;
  }
}

// Quotes one argument so that the C runtime's parsing of the command line gives it back
// unchanged: backslashes count only before a quote, where each must be doubled.
void AppendQuoted(std::wstring& commandLine, const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    commandLine += arg;
    return;
  }
  commandLine += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    commandLine.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    commandLine += c;
    backslashes = 0;
  }
  commandLine.append(2 * backslashes, L'\\');
  commandLine += L'"';
}

class Handle {
 public:
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE* Out() { return &handle_; }
  HANDLE Get() const { return handle_; }
  void Close() {
    if (handle_) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// A pipe whose end for the child is inherited and whose end for us is not.
struct Pipe {
  Handle read, write;
  explicit Pipe(bool childReads) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(read.Out(), write.Out(), &inherit, 0))
      throw std::runtime_error("CreatePipe failed");
    SetHandleInformation(childReads ? write.Get() : read.Get(), HANDLE_FLAG_INHERIT, 0);
  }
};

void ReadAll(HANDLE from, std::string& text) {
  std::array<char, 65536> buffer;
  DWORD n = 0;
  while (ReadFile(from, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr) && n > 0)
    text.append(buffer.data(), n);
}

void WriteAll(HANDLE to, std::string_view input) {
  while (!input.empty()) {
    DWORD n = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(input.size(), 65536));
    if (!WriteFile(to, input.data(), chunk, &n, nullptr)) return;  // it stopped reading
    input.remove_prefix(n);
  }
}

// The path of a program built beside the tests, from its file name (VARNEL_CLI is varnel-cli's):
// a path of the build machine would mean nothing to the Windows (or wine) that runs them.
std::wstring PathBesideTests(const std::string& file) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) throw std::runtime_error("GetModuleFileNameW failed");
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(2 * path.size());
  }
  return path.substr(0, path.find_last_of(L"\\/") + 1) + Wide(file);
}

CliResult Run(const std::wstring& program, const std::vector<std::string>& args,
              std::string_view input, const CliPlace& place) {
  // RLIMIT_AS, pseudo-terminals and files as standard streams are POSIX's only.
  if (place.memoryLimit != 0 || place.terminalOut || !place.inputFile.empty() ||
      !place.outputFile.empty() || !place.environment.empty())
    throw std::runtime_error("a CliPlace that only the POSIX runner offers");
  std::wstring commandLine;
  AppendQuoted(commandLine, program);
  for (const std::string& arg : args) {
    commandLine += L' ';
    AppendQuoted(commandLine, Wide(arg));
  }

  Pipe in(true), out(false), err(false);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in.read.Get();
  startup.hStdOutput = out.write.Get();
  startup.hStdError = err.write.Get();
  PROCESS_INFORMATION process{};
  const std::wstring folder = Wide(place.folder);  // the test's own when empty
  const StartOutcome started = StartWithRetries(
      [&] {
        const bool created = CreateProcessW(
            program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
            folder.empty() ? nullptr : folder.c_str(), &startup, &process);
        return created ? 0 : static_cast<int>(GetLastError());
      },
      Lasting);
  if (started.error != 0) {
    const std::string why = SystemText(static_cast<DWORD>(started.error));
    throw std::runtime_error(StartFailure(Utf8(program), why, started));
  }
  CloseHandle(process.hThread);
  in.read.Close();
  out.write.Close();
  err.write.Close();

  CliResult result;
  std::thread feeder([&] {
    WriteAll(in.write.Get(), input);
    in.write.Close();
  });
  std::thread errReader([&] { ReadAll(err.read.Get(), result.err); });
  ReadAll(out.read.Get(), result.out);
  feeder.join();
  errReader.join();

  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hProcess);
  result.exitStatus = static_cast<int>(exitCode);
  return result;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args, std::string_view input,
                 const CliPlace& place) {
  return Run(PathBesideTests(VARNEL_CLI), args, input, place);
}

CliResult RunBesideCli(const std::string& file, const std::vector<std::string>& args,
                       std::string_view input, const CliPlace& place) {
  return Run(PathBesideTests(file), args, input, place);
}

void SetEnvironment(const std::string& name, const std::string& value) {
  SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str());
}

}  // namespace varnel::test
