// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system calls of the journal, one file per platform: JournalFilePosix.cpp on Linux,
// JournalFileWindows.cpp on Windows. Paths are UTF-8 bytes.
//
// Error rules: AbsoluteFolder, MakeJournalFolder, CreateMappedFile and the readers throw
// JournalError, whose message starts with what failed and names the path; the rest never fail.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "rename/JournalError.h"

namespace varnel {

// The absolute form of folder (a path ending with its separator, empty for the working folder),
// ending with its separator; throws JournalError when the working folder cannot be told.
std::string AbsoluteFolder(const std::string& folder);

// Creates the folder at path and every missing parent, private to the user.
void MakeJournalFolder(const std::string& path);

// Puts the next piece of a file's bytes into chunk, emptied first; false once there are no more.
using NextBytes = std::function<bool(std::string& chunk)>;

// A file written whole and flushed to disk, whose bytes stay mapped: what is written into them
// reaches the file even when the process is killed.
class MappedFile {
 public:
  // Creates the file at path (never replacing one) with the bytes nextBytes gives, piece by
  // piece, so that they are never held whole. On failure, a throw from nextBytes included,
  // nothing is left there.
  MappedFile(const std::string& path, const NextBytes& nextBytes);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  char* Bytes() const { return static_cast<char*>(mapping_); }

 private:
  void* mapping_ = nullptr;
  std::size_t size_ = 0;
};

// Everything the file at path holds.
std::string ReadWholeFile(const std::string& path);
// The first bytes of the file at path, or all of it when it is shorter.
std::string ReadFileStart(const std::string& path, std::size_t bytes);

// The names of the entries of folder, "." and ".." left out; none when it cannot be read.
std::vector<std::string> NamesInFolder(const std::string& folder);

// Writes byte at offset into the file at path, in place, and flushes it to disk; false when it
// cannot.
bool WriteByteAt(const std::string& path, std::size_t offset, char byte);

// Removes the file at path, if it can.
void RemoveFile(const std::string& path);

// The id of this process, which no other running process has.
long ProcessId();

}  // namespace varnel
