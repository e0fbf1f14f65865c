// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real folder in the system's temporary folder for one test, removed with everything in it
// afterwards. Names and paths are UTF-8 bytes, as the program takes them, on Windows too.

#include <filesystem>
#include <map>
#include <string>

namespace varnel {

// What a folder holds, by name relative to it: a file maps to its content; a folder is listed
// with a trailing "/" and maps to the empty text.
using Snapshot = std::map<std::string, std::string>;

// The path that the bytes of path name. On Windows the narrow std::filesystem calls would read
// them in the ANSI code page instead.
std::filesystem::path PathFromUtf8(const std::string& path);

class TempFolder {
 public:
  TempFolder();
  // A folder within parent (a path ending with "/"), as on a mounted file system.
  explicit TempFolder(const std::string& parent);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, ending with "/".
  const std::string& Path() const { return path_; }
  // The path of name inside the folder.
  std::string At(const std::string& name) const { return path_ + name; }
  // Creates every file and folder listed, parents before children.
  void Create(const Snapshot& entries) const;
  // Everything the folder holds now, at any depth.
  Snapshot Read() const;

 private:
  std::string path_;
};

}  // namespace varnel
