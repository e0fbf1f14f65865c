// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux side of the journal's system calls: the plan must reach the disk (fsync, of the file
// and of its folder) before the first rename, and the entry states are kept in a shared mapping
// of the file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "rename/Journal.h"
#include "rename/JournalFile.h"

namespace varnel {
namespace {

[[noreturn]] void Throw(const std::string& what, const std::string& path, int error) {
  throw JournalError(what + " " + path + ": " + std::strerror(error));
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Throw("cannot write the journal", path, errno);
    done += static_cast<std::size_t>(n);
  }
}

// The journal's name in its folder reaches the disk only with the folder itself: ext4 writes
// both with the file's fsync, other file systems need the folder's own.
void SyncFolderOf(const std::string& path) {
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder one may write in but not read cannot be opened to sync, and some file systems cannot
  // sync a folder at all: there the file's own fsync is what there is.
  if (fd < 0 && errno == EACCES) return;
  if (fd < 0) Throw("cannot write the journal", path, errno);
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  close(fd);
  if (!synced) Throw("cannot write the journal", path, error);
}

}  // namespace

std::string DefaultJournalFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (IsAbsolute(state)) return std::string(state) + "/varnel";
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return std::string(home) + "/.local/state/varnel";
  throw JournalError("cannot tell where journals go: neither XDG_STATE_HOME nor HOME is set");
}

std::string AbsoluteFolder(const std::string& folder) {
  if (folder.starts_with('/')) return folder;
  std::string working(256, '\0');
  while (!getcwd(working.data(), working.size())) {
    if (errno != ERANGE) Throw("cannot tell the working folder for the journal", folder, errno);
    working.resize(working.size() * 2);
  }
  working.resize(std::strlen(working.c_str()));
  if (!working.ends_with('/')) working += '/';
  return working + folder;
}

void MakeJournalFolder(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
      Throw("cannot create the journal folder", prefix, errno);
    if (slash == std::string::npos) return;
  }
}

MappedFile::MappedFile(const std::string& path, const NextBytes& nextBytes) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) Throw("cannot create the journal", path, errno);
  std::size_t size = 0;
  try {
    std::string chunk;
    while (nextBytes(chunk)) {
      WriteAll(fd, chunk, path);
      size += chunk.size();
    }
    if (fsync(fd) != 0) Throw("cannot write the journal", path, errno);
    SyncFolderOf(path);
    mapping_ = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapping_ == MAP_FAILED) Throw("cannot map the journal", path, errno);
  } catch (...) {
    close(fd);
    unlink(path.c_str());
    throw;
  }
  close(fd);
  size_ = size;
}

MappedFile::~MappedFile() { munmap(mapping_, size_); }

std::string ReadFileStart(const std::string& path, std::size_t bytesWanted) {
  // Without waiting for a writer: a FIFO given as a journal is refused below, not waited on.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) Throw("cannot read the journal", path, errno);
  // A device or a pipe may never end (/dev/zero); a journal is a file of a known size.
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    throw JournalError("cannot read the journal " + path + ": not a regular file");
  }
  std::string bytes;
  bytes.reserve(std::min(bytesWanted, static_cast<std::size_t>(status.st_size)));
  char buffer[65536];
  while (bytes.size() < bytesWanted) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, bytesWanted - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      Throw("cannot read the journal", path, error);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

std::string ReadWholeFile(const std::string& path) {
  return ReadFileStart(path, std::string::npos);
}

std::vector<std::string> NamesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

bool WriteByteAt(const std::string& path, std::size_t offset, char byte) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n;
  do {
    n = pwrite(fd, &byte, 1, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  const bool written = n == 1 && fsync(fd) == 0;
  close(fd);
  return written;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

long ProcessId() { return static_cast<long>(getpid()); }

}  // namespace varnel
