// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary folder mounted through FUSE the way users reach their shares: over SFTP from an
// sshd of the test's own on 127.0.0.1 (sshfs), through rclone's local backend, or a FAT image
// (fusefat), or another folder seen through bindfs. Unmounted, its server stopped by its PID, and
// removed at the end.

#include <string>

namespace varnel::test {

enum class MountKind { Sshfs, Rclone, Fat, Bindfs };

class MountedFolder {
 public:
  explicit MountedFolder(MountKind kind);
  ~MountedFolder();
  MountedFolder(const MountedFolder&) = delete;
  MountedFolder& operator=(const MountedFolder&) = delete;

  // The mounted folder, ending with "/"; empty when it could not be mounted.
  const std::string& Path() const { return mounted_; }
  // Why it could not be mounted, for the test's skip message.
  const std::string& WhyNot() const { return whyNot_; }

 private:
  bool Mount(MountKind kind);
  bool StartSshd();

  std::string work_;     // holds the keys, the server's folder and the mount point
  std::string mounted_;  // set once mounted
  std::string whyNot_;
  int sshdPort_ = 0;
};

}  // namespace varnel::test
