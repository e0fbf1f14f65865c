// SPDX-License-Identifier: GPL-3.0-or-later
// The rename seam for the fuzz harnesses: a file system in memory, so that a fuzzed command line
// can apply and undo as often as it likes while nothing on disk changes. A path exists at first
// when its hash is even, which gives every run the same mix of free and taken names. A seam call
// that breaks the seam's contract (an empty path, a zero byte, the same path twice) aborts: that
// is a finding of its own.

#include "StubRename.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "rename/PlatformRename.h"

namespace varnel {
namespace {

struct MemoryDisk {
  std::set<std::string> movedAway;  // paths that existed at first and were renamed away
  std::set<std::string> movedTo;    // paths a rename created
  int moves = 0;
};

MemoryDisk& Disk() {
  static MemoryDisk disk;
  return disk;
}

bool ThereAtFirst(const std::string& path) { return std::hash<std::string>{}(path) % 2 == 0; }

void RequireSoundPath(const std::string& path, const char* what) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    std::fprintf(stderr, "the rename seam was given an unsound %s path\n", what);
    std::abort();
  }
}

}  // namespace

// The memory disk has no links to follow: every folder is as it is spelled.
std::optional<std::string> ResolvedFolderPath(const std::string&) { return std::nullopt; }

// The memory disk has no identities to give.
bool PathExists(const std::string& path, FileIdentity* identity) {
  if (identity) *identity = {};
  const MemoryDisk& disk = Disk();
  return disk.movedTo.contains(path) || (ThereAtFirst(path) && !disk.movedAway.contains(path));
}

// The memory disk minds case, as Linux's do: two paths are two entries.
bool SameEntry(const std::string& a, const std::string& b) { return a == b && PathExists(a); }

std::size_t LongestPath() { return 4095; }

// Every spelling of a folder is a folder of its own, and each may be written to.
std::optional<std::pair<std::uint64_t, std::uint64_t>> FolderIdentity(const std::string&) {
  return std::nullopt;
}
int FolderRefusal(const std::string&) { return 0; }
bool GuardsEachFile(const std::string&) { return false; }
bool NumbersStayWithFiles(const std::string&) { return true; }
int FileRefusal(const std::string&, std::string_view) { return 0; }

bool RemoveSecondName(const std::string&, const std::string&, FileIdentity) { return false; }

bool MoveNoReplace(const std::string& oldPath, const std::string& newPath) {
  RequireSoundPath(oldPath, "old");
  RequireSoundPath(newPath, "new");
  if (oldPath == newPath) {
    std::fprintf(stderr, "the rename seam was asked to move %s onto itself\n", oldPath.c_str());
    std::abort();
  }
  if (!PathExists(oldPath)) {
    errno = ENOENT;
    return false;
  }
  if (PathExists(newPath)) {
    errno = EEXIST;
    return false;
  }
  MemoryDisk& disk = Disk();
  disk.movedTo.erase(oldPath);
  if (ThereAtFirst(oldPath)) disk.movedAway.insert(oldPath);
  disk.movedAway.erase(newPath);
  if (!ThereAtFirst(newPath)) disk.movedTo.insert(newPath);
  ++disk.moves;
  return true;
}

// The paths that exist at first cannot be listed, so no folder can: the apply then asks about
// each path on its own.
bool ListFolder(const std::string&, std::size_t, const std::function<bool(std::string_view)>&,
                std::uint64_t*) {
  return false;
}

// Paths in memory have no inode numbers: an undo renames by name alone.
FileIdentity IdentityAt(const std::string&) { return {}; }

void ResetMemoryDisk() { Disk() = MemoryDisk{}; }

int MovesOnMemoryDisk() { return Disk().moves; }

}  // namespace varnel
