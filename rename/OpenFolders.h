// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folders an apply renames in, each opened once, at its first rename.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "rename/PlatformRename.h"

namespace varnel {

class OpenFolders {
 public:
  // Moves folder + oldName to folder + newName without replacing anything (MoveNoReplace);
  // errno EINVAL for an empty name. A move of a folder closes the handles of it and of every
  // folder within it, so that a later rename in that path reaches what is at the path then,
  // as a rename by path would.
  bool Move(std::string_view folder, std::string_view oldName, std::string_view newName);

 private:
  static constexpr std::size_t kMostHeld = 64;  // folders held open at once

  const OpenFolder& Open(std::string_view folder);
  void CloseWithin(std::string_view folder, std::string_view name);

  std::map<std::string, OpenFolder, std::less<>> open_;
  const OpenFolder* last_ = nullptr;  // rows of one folder come in runs
  // The names handed to the system, which wants them ended by a zero byte, and the path of a
  // folder moved: reused, so that no row allocates.
  std::string from_, to_, moved_;
};

}  // namespace varnel
