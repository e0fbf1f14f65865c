// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder on Linux, for the probe that answers many existence questions at once.

#include <dirent.h>

#include <cerrno>
#include <cstring>

#include "rename/PlatformRename.h"

namespace varnel {

bool ListFolder(const std::string& folder, std::size_t maxEntries,
                const std::function<bool(std::string_view name)>& onName, std::uint64_t* inode) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  // A folder that is gone (or is no folder) holds nothing, as lstat of any path in it says.
  if (!dir) return errno == ENOENT || errno == ENOTDIR;
  std::size_t entries = 0;
  bool complete = false;
  for (;;) {
    // readdir returns null both at the end and on an error; only an error sets errno.
    errno = 0;
    const dirent* entry = readdir(dir);
    if (!entry) {
      complete = errno == 0;
      break;
    }
    const std::string_view name(entry->d_name, std::strlen(entry->d_name));
    if (name == "." || name == "..") continue;
    if (inode) *inode = entry->d_ino;
    if (++entries > maxEntries || !onName(name)) break;
  }
  closedir(dir);
  return complete;
}

}  // namespace varnel
