// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilesOnDisk.h"

#include <filesystem>
#include <fstream>

namespace varnel::test {

// A path ending in "/" is made as a folder with all its parents; any other path gets its parent
// folders first, since opening a file in a missing folder would fail.
FilesOnDisk::FilesOnDisk(const std::vector<std::string>& paths) {
  place_.folder = folder_.Path();
  for (const std::string& path : paths) {
    const std::filesystem::path full = PathFromUtf8(folder_.At(path));
    if (path.ends_with('/')) {
      std::filesystem::create_directories(full);
    } else {
      std::filesystem::create_directories(full.parent_path());
      // The unnamed stream creates an empty file and closes it at the end of the statement.
      std::ofstream{full};
    }
  }
}

}  // namespace varnel::test
