#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "ExitStatus.h"
#include "Run.h"

int main(int argc, char** argv) {
  // Output can run to a line per file for a hundred thousand files.
  std::ios::sync_with_stdio(false);
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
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
