// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running the built varnel-cli as a shell would: arguments, standard input, and everything it
// writes to standard output and standard error, with its exit status.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnel::test {

struct CliResult {
  int exitStatus = -1;  // the exit code, or -1 when the program died of a signal
  std::string out;
  std::string err;
};

// Where and how the program runs.
struct CliPlace {
  std::string folder;                    // its current folder; the test's own when empty
  std::size_t memoryLimit = 0;           // its address space in bytes (RLIMIT_AS); 0: no limit
  bool terminalOut = false;              // standard output is a terminal (a raw pseudo-terminal)
  std::vector<std::string> environment;  // NAME=value, in addition to the test's own
  std::string inputFile;                 // opened as standard input instead of the input given
  std::string outputFile;                // opened as standard output; out stays empty
};

// Runs the program at VARNEL_CLI with args, feeding it input on standard input. Throws when
// the program cannot be started, saying why.
CliResult RunCli(const std::vector<std::string>& args, std::string_view input = {},
                 const CliPlace& place = {});

// Runs the program named file in varnel-cli's folder, as RunCli runs varnel-cli.
CliResult RunBesideCli(const std::string& file, const std::vector<std::string>& args,
                       std::string_view input = {}, const CliPlace& place = {});

// Sets an environment variable of this process, which the program inherits.
void SetEnvironment(const std::string& name, const std::string& value);

// Joins fields, ending each with a NUL byte, as -z prints them.
inline std::string NulFields(const std::vector<std::string>& fields) {
  std::string joined;
  for (const std::string& field : fields) {
    joined += field;
    joined += '\0';
  }
  return joined;
}

}  // namespace varnel::test
