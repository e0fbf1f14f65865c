#include "OpenFolders.h"

#include <cerrno>

namespace varnel {

bool OpenFolders::Move(const std::string& folder, const std::string& oldName,
                       const std::string& newName) {
  if (oldName.empty() || newName.empty()) {
    errno = EINVAL;
    return false;
  }
  if (!Open(folder).MoveNoReplace(oldName, newName)) return false;
  CloseWithin(folder, oldName);
  return true;
}

// A batch over many folders would otherwise hold a descriptor for each, and run the process out
// of them; rows of one folder mostly come in runs, so a few held at once serve.
const OpenFolder& OpenFolders::Open(const std::string& folder) {
  if (last_ && last_->Path() == folder) return *last_;
  if (open_.size() >= kMostHeld && !open_.contains(folder)) open_.clear();
  const auto [at, added] = open_.try_emplace(folder, folder);
  last_ = &at->second;
  return *last_;
}

// The open folders within the one moved sort together, right after its path and a separator.
void OpenFolders::CloseWithin(const std::string& folder, const std::string& name) {
  moved_.assign(folder).append(name).push_back('/');
  auto at = open_.lower_bound(moved_);
  while (at != open_.end() && at->first.starts_with(moved_)) {
    at = open_.erase(at);
    last_ = nullptr;
  }
}

}  // namespace varnel
