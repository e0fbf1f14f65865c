// SPDX-License-Identifier: GPL-3.0-or-later
// Writes varnel-cli's shell completions into the folder given, at build time.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/Completions.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: completion_tool FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Makes any missing parent folders too; on failure it throws instead of returning, so a folder
  // that cannot be made ends the tool without the message below.
  std::filesystem::create_directories(folder);
  for (const varnel::CompletionFile& file : varnel::CompletionFiles()) {
    std::ofstream out(folder / file.name, std::ios::binary);
    out << file.script();
    // A file that could not be opened has its failbit set by the write, so it also fails this
    // check and reaches the message and status 1.
    if (!out.flush()) {
      std::cerr << "completion_tool: cannot write " << (folder / file.name).string() << "\n";
      return 1;
    }
  }
  return 0;
}
