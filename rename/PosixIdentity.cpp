// SPDX-License-Identifier: GPL-3.0-or-later
// The identity of a file on Linux: device and inode from statx, with the stamp that its file
// system gives (FileIdentity.h).

#include <fcntl.h>
#include <linux/fs.h>  // FS_IOC_GETVERSION
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>  // makedev
#include <unistd.h>

#include "rename/PlatformRename.h"

namespace varnel {
namespace {

// The inode's generation, which only an open file gives. Only regular files and folders are
// opened: opening a device or a FIFO may do something of its own.
bool Generation(const std::string& path, const struct statx& info, std::uint64_t& generation) {
  if (!S_ISREG(info.stx_mode) && !S_ISDIR(info.stx_mode)) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  int version = 0;
  const bool known = ioctl(fd, FS_IOC_GETVERSION, &version) == 0;
  close(fd);
  // A file system that keeps no generation answers 0 for every file.
  generation = static_cast<unsigned int>(version);
  return known && generation != 0;
}

}  // namespace

FileIdentity IdentityAt(const std::string& path) {
  struct statx info;
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_TYPE | STATX_BTIME,
            &info) != 0 ||
      !(info.stx_mask & STATX_INO))
    return {};
  FileIdentity identity{makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino};
  if ((info.stx_mask & STATX_BTIME) &&
      (info.stx_btime.tv_sec != 0 || info.stx_btime.tv_nsec != 0)) {
    identity.stampKind = StampKind::BirthTime;
    identity.stamp =
        static_cast<std::uint64_t>(info.stx_btime.tv_sec) * 1000000000u + info.stx_btime.tv_nsec;
  } else if (Generation(path, info, identity.stamp)) {
    identity.stampKind = StampKind::Generation;
  } else if (S_ISREG(info.stx_mode) &&
             statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_SIZE, &info) == 0 &&
             (info.stx_mask & STATX_SIZE)) {
    identity.stampKind = StampKind::Size;
    identity.stamp = info.stx_size;
  }
  return identity;
}

}  // namespace varnel
