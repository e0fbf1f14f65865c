#pragma once
// The folders an apply renames in, each opened once, at its first rename.

#include <functional>
#include <map>
#include <string>

#include "PlatformRename.h"

namespace varnel {

class OpenFolders {
 public:
  // Moves folder + oldName to folder + newName without replacing anything (MoveNoReplace);
  // errno EINVAL for an empty name. A move of a folder closes the handles of it and of every
  // folder within it, so that a later rename in that path reaches what is at the path then,
  // as a rename by path would.
  bool Move(const std::string& folder, const std::string& oldName, const std::string& newName);

 private:
  static constexpr std::size_t kMostHeld = 64;  // folders held open at once

  const OpenFolder& Open(const std::string& folder);
  void CloseWithin(const std::string& folder, const std::string& name);

  std::map<std::string, OpenFolder, std::less<>> open_;
  const OpenFolder* last_ = nullptr;  // rows of one folder come in runs
  std::string moved_;                 // the path of a folder moved, reused: no allocation per row
};

}  // namespace varnel
