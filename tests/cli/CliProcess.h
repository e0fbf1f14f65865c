#pragma once
// Running the built varnel-cli as a shell would: arguments, standard input, and everything it
// writes to standard output and standard error, with its exit status.

#include <string>
#include <string_view>
#include <vector>

namespace varnel::test {

struct CliResult {
  int exitStatus = -1;  // the exit code, or -1 when the program died of a signal
  std::string out;
  std::string err;
};

// Runs the program at VARNEL_CLI with args, feeding it input on standard input.
CliResult RunCli(const std::vector<std::string>& args, std::string_view input = {});

// Joins fields, ending each with a NUL byte, as -z prints them.
std::string NulFields(const std::vector<std::string>& fields);

}  // namespace varnel::test
