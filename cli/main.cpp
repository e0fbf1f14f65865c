// SPDX-License-Identifier: GPL-3.0-or-later
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/ExitStatus.h"
#include "cli/MessageStream.h"
#include "cli/Run.h"

namespace {

// A report that did not reach its reader (a full disk) is an error: whoever reads it would take
// a part for the whole. A reader that closed the pipe wanted no more, as with head, and the run
// ends as it would have.
int ReportWritten(int status, std::ostream& messages) {
  std::cout.flush();
  if (std::cout || errno == EPIPE) return status;
  messages << "varnel-cli: the report could not be written: " << std::strerror(errno) << "\n";
  return varnel::kExitUsage;
}

int RunOnStandardStreams(const std::vector<std::string>& args) {
  // Output can run to a line per file for a hundred thousand files.
  std::ios::sync_with_stdio(false);
  varnel::EscapedLines lines(std::cerr);
  std::ostream messages(&lines);
  try {
    return ReportWritten(varnel::Run(args, std::cin, std::cout, messages), messages);
  } catch (const std::bad_alloc&) {
    // Steps run on the whole list before the apply, so a step that needs more memory than
    // there is stops the run before anything is renamed.
    ReportWritten(varnel::kExitUsage, messages);
    messages << "varnel-cli: out of memory\n";
    return varnel::kExitUsage;
  }
}

}  // namespace

#ifdef _WIN32
#include "cli/WindowsConsole.h"
#include "rename/WindowsText.h"

// Linked with -municode: the arguments arrive as UTF-16, whatever the ANSI code page, and names
// are UTF-8 inside as on Linux.
int wmain(int argc, wchar_t** argv) {
  const varnel::BinaryUtf8Console console;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::optional<std::string> arg = varnel::Utf8FromWide(argv[i]);
    if (!arg) {
      std::cerr << "varnel-cli: argument " << i << " is not valid UTF-16 text\n";
      return varnel::kExitUsage;
    }
    args.push_back(std::move(*arg));
  }
  return RunOnStandardStreams(args);
}
#else
int main(int argc, char** argv) { return RunOnStandardStreams({argv + 1, argv + argc}); }
#endif
