// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/OpenFolders.h"

#include <cerrno>

namespace varnel {

bool OpenFolders::Move(std::string_view folder, std::string_view oldName,
                       std::string_view newName) {
  if (oldName.empty() || newName.empty()) {
    errno = EINVAL;
    return false;
  }
  from_.assign(oldName);
  to_.assign(newName);
  if (!Open(folder).MoveNoReplace(from_, to_)) return false;
  CloseWithin(folder, oldName);
  return true;
}

// A batch over many folders would otherwise hold a descriptor for each, and run the process out
// of them; rows of one folder mostly come in runs, so a few held at once serve.
const OpenFolder& OpenFolders::Open(std::string_view folder) {
  if (last_ && last_->Path() == folder) return *last_;
  auto at = open_.find(folder);
  if (at == open_.end()) {
    if (open_.size() >= kMostHeld) open_.clear();
    at = open_.try_emplace(std::string(folder), std::string(folder)).first;
  }
  last_ = &at->second;
  return *last_;
}

// The open folders within the one moved sort together, right after its path and a separator.
void OpenFolders::CloseWithin(std::string_view folder, std::string_view name) {
  // The one folder open is the one renamed in, which is not within what was moved there.
  if (open_.size() == 1) return;
  moved_.assign(folder).append(name).push_back('/');
  auto at = open_.lower_bound(moved_);
  while (at != open_.end() && at->first.starts_with(moved_)) {
    at = open_.erase(at);
    last_ = nullptr;
  }
}

}  // namespace varnel
