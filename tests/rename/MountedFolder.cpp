// SPDX-License-Identifier: GPL-3.0-or-later
#include "MountedFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace varnel::test {

namespace fs = std::filesystem;

namespace {

// Runs a shell command, its output kept in log; true when it exits 0.
bool Run(const std::string& command, const std::string& log) {
  // Appends the command's output and errors to log, so every step of one mount gathers in the same
  // file. Stdin comes from /dev/null, so a command that asks for input reads end of file instead
  // of waiting. std::system gives 0 only when the shell exits 0.
  return std::system((command + " >>" + log + " 2>&1 </dev/null").c_str()) == 0;
}

bool HasCommand(const std::string& name) {
  // Uses the shell's `command -v`, which succeeds only when name resolves to a command, builtin or
  // on PATH.
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A port on 127.0.0.1 that nothing listens on now.
int FreePort() {
  // Binding to port 0 lets the kernel pick an unused loopback port, and getsockname reads back
  // which one. Returns 0 when either call fails.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(s);
  return port;
}

bool Listens(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  // A successful connect means something accepts on the port; StartSshd polls this until its sshd
  // is up.
  const bool listens = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(s);
  return listens;
}

// Whether path is the root of a mount: another device than its parent's.
bool IsMounted(const std::string& path) {
  struct stat inside, parent;
  // False when either stat fails, as when the mount point is gone.
  return stat(path.c_str(), &inside) == 0 && stat((path + "/..").c_str(), &parent) == 0 &&
         inside.st_dev != parent.st_dev;
}

template <typename Done>
bool WaitFor(Done done) {
  // Polls up to 100 times, 100 ms apart, so it gives up after about ten seconds.
  for (int tries = 0; tries < 100; ++tries) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

std::string UserName() {
  const passwd* user = getpwuid(geteuid());
  // Falls back to "root" when the effective user has no passwd entry; the name is the login given
  // to sshfs.
  return user ? user->pw_name : "root";
}

}  // namespace

MountedFolder::MountedFolder(MountKind kind) {
  // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/varnel-mount-XXXXXX";
  if (!mkdtemp(pattern)) {
    whyNot_ = "no temporary folder";
    return;
  }
  // work_ is set before the FUSE checks, so the destructor removes the folder even when mounting
  // is skipped. mounted_ stays empty on every early return.
  work_ = pattern;
  fs::create_directory(work_ + "/server");
  fs::create_directory(work_ + "/mount");
  if (access("/dev/fuse", R_OK | W_OK) != 0) {
    whyNot_ = "/dev/fuse is not available";
    return;
  }
  if (!HasCommand("fusermount3")) {
    whyNot_ = "fusermount3 (fuse3) is not installed";
    return;
  }
  if (Mount(kind)) mounted_ = work_ + "/mount/";
}

bool MountedFolder::Mount(MountKind kind) {
  const std::string log = work_ + "/log";
  const std::string server = work_ + "/server", mount = work_ + "/mount";
  // Each branch starts its own backend, then all meet at the wait below, since a daemonised mount
  // can return before the mount point is live.
  switch (kind) {
    case MountKind::Sshfs:
      if (!HasCommand("sshfs") || access("/usr/sbin/sshd", X_OK) != 0) {
        whyNot_ = "sshfs or /usr/sbin/sshd (openssh-server) is not installed";
        return false;
      }
      if (!StartSshd()) return false;
      // BatchMode stops any prompt, and host key checks are off because StartSshd makes a new host
      // key each run.
      if (!Run(
              "sshfs -p " + std::to_string(sshdPort_) + " -o IdentityFile=" + work_ +
                  "/user_key,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,BatchMode=yes " +
                  UserName() + "@127.0.0.1:" + server + " " + mount,
              log)) {
        whyNot_ = "sshfs did not mount (see " + log + ")";
        return false;
      }
      break;
    case MountKind::Rclone:
      if (!HasCommand("rclone")) {
        whyNot_ = "rclone is not installed";
        return false;
      }
      // The local path needs no remote, so an empty config is enough; --daemon backgrounds the
      // mount and returns.
      if (!Run("rclone mount " + server + " " + mount + " --config /dev/null --daemon", log)) {
        whyNot_ = "rclone did not mount (see " + log + ")";
        return false;
      }
      break;
    case MountKind::Bindfs:
      if (!HasCommand("bindfs")) {
        whyNot_ = "bindfs is not installed";
        return false;
      }
      if (!Run("bindfs " + server + " " + mount, log)) {
        whyNot_ = "bindfs did not mount (see " + log + ")";
        return false;
      }
      break;
    case MountKind::Fat:
      if (!HasCommand("fusefat") || !HasCommand("mkfs.vfat")) {
        whyNot_ = "fusefat or mkfs.vfat (dosfstools) is not installed";
        return false;
      }
      // truncate makes a 32 MiB image and mkfs.vfat formats it, only if truncate succeeded; server
      // is not used for FAT.
      if (!Run("truncate -s 32M " + work_ + "/fat.img && mkfs.vfat " + work_ + "/fat.img", log) ||
          !Run("fusefat -o rw+ " + work_ + "/fat.img " + mount, log)) {
        whyNot_ = "fusefat did not mount (see " + log + ")";
        return false;
      }
      break;
  }
  if (!WaitFor([&] { return IsMounted(mount); })) {
    whyNot_ = "the mount did not appear (see " + log + ")";
    return false;
  }
  return true;
}

// Keys made for the test, a configuration of its own, and root's login by key only, as a
// throwaway server on loopback.
bool MountedFolder::StartSshd() {
  const std::string log = work_ + "/log";
  std::error_code ignored;  // not root: sshd then needs no folder of its own
  fs::create_directories("/run/sshd", ignored);
  // Both keys have no passphrase. The user key's .pub serves as the authorized keys file, and
  // sshfs logs in with the private half.
  if (!Run("ssh-keygen -q -t ed25519 -N '' -f " + work_ + "/host_key", log) ||
      !Run("ssh-keygen -q -t ed25519 -N '' -f " + work_ + "/user_key", log)) {
    whyNot_ = "ssh-keygen failed (see " + log + ")";
    return false;
  }
  sshdPort_ = FreePort();
  // The temporary stream closes at the end of this statement, so the file is complete before sshd
  // reads it.
  std::ofstream(work_ + "/sshd_config")
      << "Port " << sshdPort_ << "\nListenAddress 127.0.0.1\nHostKey " << work_
      << "/host_key\nPidFile " << work_ << "/sshd.pid\nAuthorizedKeysFile " << work_
      << "/user_key.pub\nStrictModes no\nUsePAM no\nPasswordAuthentication no\n"
      << "PermitRootLogin prohibit-password\nSubsystem sftp internal-sftp\n";
  // -E sends sshd's own messages to the shared log, and the pid file it writes lets the destructor
  // stop it.
  if (!Run("/usr/sbin/sshd -f " + work_ + "/sshd_config -E " + log, log) ||
      !WaitFor([&] { return Listens(sshdPort_); })) {
    whyNot_ = "sshd did not start (see " + log + ")";
    return false;
  }
  return true;
}

MountedFolder::~MountedFolder() {
  // work_ is empty only when mkdtemp failed, so there is nothing to clean.
  if (work_.empty()) return;
  const std::string log = work_ + "/log";
  const std::string mount = work_ + "/mount";
  if (IsMounted(mount))
    WaitFor([&] { return Run("fusermount3 -u " + mount, log) || !IsMounted(mount); });
  std::ifstream pidFile(work_ + "/sshd.pid");
  if (pid_t pid = 0; pidFile >> pid && pid > 0) kill(pid, SIGTERM);
  // The mount point stays busy for a moment after fusermount3 returns.
  if (!IsMounted(mount))
    WaitFor([&] {
      std::error_code ignored;
      // Errors are ignored, and the loop retries until work_ no longer exists.
      fs::remove_all(work_, ignored);
      return !fs::exists(work_);
    });
}

}  // namespace varnel::test
