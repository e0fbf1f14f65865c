// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which file a name stands for: the device and the inode number (on Windows the volume's serial
// number and the file's index), which stay with the file when it is renamed and tell it from
// another file that later takes its name. A file system may give a freed inode number to the
// next file it makes, so a stamp goes with them where the system gives one that a new file
// cannot share.

#include <cstdint>

namespace varnel {

// What a file's stamp is, the first of these that its file system gives: its birth time, kept
// by ext4, tmpfs, btrfs and XFS; the inode's generation, which a file system that reuses inode
// numbers changes with each reuse; or, for a regular file only, its size, which a file edited
// since then may fail (FAT and exFAT through FUSE give no more). The modification time is no
// stamp: fusefat sets it to the time of a rename, and a folder's changes with each rename within
// it. BornBy is no file's own: an undo expects it of a file
// whose journal kept no stamp, its file system keeping birth times: born no later than the
// stamp, when its batch began.
enum class StampKind : unsigned char { None, BirthTime, Generation, Size, BornBy };

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;  // 0: unknown (a system without inode numbers, or not found)
  StampKind stampKind = StampKind::None;
  std::uint64_t stamp = 0;

  bool Known() const { return inode != 0; }
  // Stamps are compared when both sides have one of the same kind, or a birth time and a time
  // to be born by: an identity read from a listing, or from a journal of an older format, has
  // none.
  friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
    if (a.device != b.device || a.inode != b.inode) return false;
    if (a.stampKind == b.stampKind) return a.stamp == b.stamp;
    if (a.stampKind == StampKind::BornBy && b.stampKind == StampKind::BirthTime)
      return b.stamp <= a.stamp;
    if (b.stampKind == StampKind::BornBy && a.stampKind == StampKind::BirthTime)
      return a.stamp <= b.stamp;
    return true;
  }
};

}  // namespace varnel
