// SPDX-License-Identifier: GPL-3.0-or-later
// An open folder for systems without handles to rename relative to: names are joined to the
// folder's path for each rename.

#include <utility>

#include "rename/PlatformRename.h"

namespace varnel {

OpenFolder::OpenFolder(std::string folder) : path_(std::move(folder)) {}

OpenFolder::~OpenFolder() = default;

bool OpenFolder::MoveNoReplace(const std::string& oldName, const std::string& newName) const {
  return varnel::MoveNoReplace(path_ + oldName, path_ + newName);
}

}  // namespace varnel
