#include <iostream>
#include <string>
#include <vector>

#include "Run.h"

int main(int argc, char** argv) {
  // Output can run to a line per file for a hundred thousand files.
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = varnel::Run(args, std::cin, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
