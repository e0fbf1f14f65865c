#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "ExitStatus.h"
#include "Run.h"

namespace {

int RunOnStandardStreams(const std::vector<std::string>& args) {
  // Output can run to a line per file for a hundred thousand files.
  std::ios::sync_with_stdio(false);
  try {
    const int status = varnel::Run(args, std::cin, std::cout, std::cerr);
    std::cout.flush();
    return status;
  } catch (const std::bad_alloc&) {
    // Steps run on the whole list before the apply, so a step that needs more memory than
    // there is stops the run before anything is renamed.
    std::cout.flush();
    std::cerr << "varnel-cli: out of memory\n";
    return varnel::kExitUsage;
  }
}

}  // namespace

#ifdef _WIN32
#include "WindowsConsole.h"
#include "WindowsText.h"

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
