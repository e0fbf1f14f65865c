// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempFolder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace varnel {

namespace fs = std::filesystem;

namespace {

// Returns the path's bytes with "/" as the separator, so names compare equal to Snapshot keys on
// every platform.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// A folder under a fresh random name: create_directory reports a name that is taken, so two
// tests running at once never share one.
fs::path CreateUniqueFolder(const fs::path& parent) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  // Gives up after 100 taken names rather than looping forever.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate = parent / ("varnel-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) return candidate;
  }
  throw std::runtime_error("no free name for a temporary folder");
}

}  // namespace

// Reads the bytes as char8_t so std::filesystem decodes them as UTF-8, not in the local code page.
fs::path PathFromUtf8(const std::string& path) {
  return fs::path(std::u8string(path.begin(), path.end()));
}

// The trailing "/" lets At join a name by plain concatenation.
TempFolder::TempFolder() : path_(Utf8(CreateUniqueFolder(fs::temp_directory_path())) + "/") {}

TempFolder::TempFolder(const std::string& parent)
    : path_(Utf8(CreateUniqueFolder(PathFromUtf8(parent))) + "/") {}

TempFolder::~TempFolder() {
  // The non-throwing overload keeps the destructor from throwing; a folder that cannot be removed
  // is left behind.
  std::error_code ignored;
  fs::remove_all(PathFromUtf8(path_), ignored);
}

void TempFolder::Create(const Snapshot& entries) const {
  for (const auto& [name, content] : entries) {  // a map lists "d/" before "d/x"
    if (name.ends_with('/'))
      fs::create_directory(PathFromUtf8(At(name)));
    else
      std::ofstream(PathFromUtf8(At(name)), std::ios::binary) << content;
  }
}

Snapshot TempFolder::Read() const {
  Snapshot entries;
  const fs::path root = PathFromUtf8(path_);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // A file "x" in subfolder "d" becomes "d/x", matching the keys that Create takes.
    const std::string name = Utf8(entry.path().lexically_relative(root));
    if (entry.is_directory()) {
      entries[name + "/"] = "";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      // Reads the whole file in binary mode, so the bytes compare exactly with what Create wrote.
      entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return entries;
}

}  // namespace varnel
