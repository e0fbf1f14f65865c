#include "FilesOnDisk.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace varnel::test {

FilesOnDisk::FilesOnDisk(const std::vector<std::string>& paths) {
  std::string pattern = (std::filesystem::temp_directory_path() / "varnel-files-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  place_.folder = pattern;
  for (const std::string& path : paths) {
    const std::filesystem::path full = std::filesystem::path(pattern) / path;
    if (path.ends_with('/')) {
      std::filesystem::create_directories(full);
    } else {
      std::filesystem::create_directories(full.parent_path());
      std::ofstream{full};
    }
  }
}

FilesOnDisk::~FilesOnDisk() { std::filesystem::remove_all(place_.folder); }

}  // namespace varnel::test
