// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProcessStart.h"

#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "rename/WindowsText.h"
#endif

namespace varnel {

#ifdef _WIN32
// On Windows argc and argv are ignored. The wide command line is parsed again so that characters
// outside the ANSI code page survive. Entry 0 is the program's name, so the loop starts at 1, and
// that index is what badArgument receives.
std::optional<std::vector<std::string>> ProgramArguments(int, char**, int& badArgument) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  // If CommandLineToArgvW fails and returns null, the loop is skipped and an empty argument list
  // is returned.
  for (int i = 1; wide && i < count; ++i) {
    std::optional<std::string> arg = Utf8FromWide(wide[i]);
    if (!arg) {
      badArgument = i;
      LocalFree(wide);
      return std::nullopt;
    }
    args.push_back(std::move(*arg));
  }
  LocalFree(wide);
  return args;
}

void UseStartingConsole() {
  // A console is attached only when at least one stream has no handle. Only the streams without a
  // handle are reopened on it, so a redirected stream keeps its target.
  const bool outLeadsNowhere = !GetStdHandle(STD_OUTPUT_HANDLE);
  const bool errLeadsNowhere = !GetStdHandle(STD_ERROR_HANDLE);
  if ((!outLeadsNowhere && !errLeadsNowhere) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (outLeadsNowhere) std::freopen("CONOUT$", "w", stdout);
  if (errLeadsNowhere) std::freopen("CONOUT$", "w", stderr);
}
#else
std::optional<std::vector<std::string>> ProgramArguments(int argc, char** argv, int&) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseStartingConsole() {}
#endif

std::string CurrentFolder() {
  std::error_code error;
  // u8string: the bytes as they are on Linux, UTF-8 from the UTF-16 name on Windows.
  const std::u8string folder = std::filesystem::current_path(error).u8string();
  // When the current path cannot be read, the result is an empty string. Otherwise the char8_t
  // bytes are copied into it unchanged.
  return error ? std::string() : std::string(folder.begin(), folder.end());
}

}  // namespace varnel
