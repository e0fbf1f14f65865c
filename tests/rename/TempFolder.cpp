#include "TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace varnel {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = "/tmp/varnel-rename-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempFolder::Create(const Snapshot& entries) const {
  for (const auto& [name, content] : entries) {  // a map lists "d/" before "d/x"
    if (name.ends_with('/'))
      fs::create_directory(At(name));
    else
      std::ofstream(At(name), std::ios::binary) << content;
  }
}

Snapshot TempFolder::Read() const {
  Snapshot entries;
  for (const auto& entry : fs::recursive_directory_iterator(path_)) {
    std::string name = entry.path().string().substr(path_.size());
    if (entry.is_directory()) {
      entries[name + "/"] = "";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return entries;
}

}  // namespace varnel
