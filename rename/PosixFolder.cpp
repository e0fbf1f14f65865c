// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder on Linux, for the probe that answers many existence questions at once, and
// what its listing tells of the numbers of its files.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "rename/PlatformRename.h"

namespace varnel {
namespace {

// What a FUSE file system lists when it gives no inode numbers in its listing (sshfs): only lstat
// numbers its files there.
constexpr ino_t kFuseUnknownInode = 0xffffffff;

constexpr long kFuseMagic = 0x65735546;

// The type /proc/self/mountinfo gives the mount of device ("fuse.rclone"); empty when not found.
std::string MountType(dev_t device) {
  std::ifstream mounts("/proc/self/mountinfo");
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string id, parent, numbers, field;
    if (!(fields >> id >> parent >> numbers) || numbers != wanted) continue;
    while (fields >> field && field != "-") {
    }
    if (fields >> field) return field;
  }
  return {};
}

// Whether the listing of folder gives its first entry the number lstat gives it; yes for an
// empty folder, or one that cannot be read.
bool ListingAgreesWithLstat(const std::string& folder) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return true;
  bool agrees = true;
  while (const dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
      agrees = entry->d_ino != kFuseUnknownInode && info.st_ino == entry->d_ino;
    break;
  }
  closedir(dir);
  return agrees;
}

}  // namespace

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
    if (inode) *inode = entry->d_ino == kFuseUnknownInode ? 0 : entry->d_ino;
    if (++entries > maxEntries || !onName(name)) break;
  }
  closedir(dir);
  return complete;
}

bool NumbersStayWithFiles(const std::string& folder) {
  struct statfs system;
  struct stat info;
  const char* const path = folder.empty() ? "." : folder.c_str();
  if (statfs(path, &system) != 0 || system.f_type != kFuseMagic || stat(path, &info) != 0)
    return true;
  return MountType(info.st_dev) != "fuse.rclone" && ListingAgreesWithLstat(folder);
}

}  // namespace varnel
