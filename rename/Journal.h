#pragma once
// The journal of an apply: the whole plan on disk before the first rename, so that a batch can
// be undone, even after a crash halfway.
//
// Format (every field ends with a NUL byte, since names are raw bytes):
//   "varnel-journal", "2" (the format version), the start time in Unix seconds, the entry count,
//   the state ('R' while running, 'F' finished), the entry states (one byte per entry: 'P'
//   planned, 'T' at its temporary path, 'D' at its new path, 'F' failed with the file at its old
//   path), then per entry its folder (empty when it is the previous entry's), its old name, its
//   new name and its temporary name (empty for none). Version 1, still read, gave each entry's
//   three paths in full instead.
// The header and the plan are flushed to disk once; the state bytes are then updated in place
// through a shared mapping, which survives the process being killed.
//
// Error rules: creating and reading throw JournalError, whose message says what and where, and
// creating leaves no half-written journal behind; everything else never fails.

#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varnel {

class JournalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MappedFile;

enum class EntryState : char { Planned = 'P', AtTemp = 'T', Done = 'D', Failed = 'F' };

// One entry as a running apply gives it: a folder and names in it, viewed.
struct JournalItem {
  std::string_view folder, oldName, newName, tempName;  // tempName empty for none
};

// One entry as read back.
struct JournalEntry {
  std::string oldPath, newPath, tempPath;
  EntryState state = EntryState::Planned;
};

struct JournalContents {
  std::time_t started = 0;
  bool finished = false;
  std::vector<JournalEntry> entries;
};

// How many journals are kept; creating one removes the oldest beyond it.
inline constexpr int kJournalsKept = 20;

// $XDG_STATE_HOME/varnel, or else ~/.local/state/varnel on Linux and %LOCALAPPDATA%\varnel on
// Windows; throws JournalError when none of them is set to an absolute path.
std::string DefaultJournalFolder();

// One journal being written by a running apply.
class JournalWriter {
 public:
  // Creates folder (and its parents) when missing and writes a new journal of count entries into
  // it, entry i being item(i), synced to disk; then removes the oldest journals beyond
  // kJournalsKept.
  JournalWriter(const std::string& folder, std::size_t count,
                const std::function<JournalItem(std::size_t i)>& item);
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Records where entry i's file is now.
  void Record(std::size_t i, EntryState state) { states_[i] = static_cast<char>(state); }
  // Marks the journal finished.
  void Finish() { *running_ = 'F'; }
  // The journal's path.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::unique_ptr<MappedFile> file_;
  char* running_ = nullptr;
  char* states_ = nullptr;
};

// Reads a journal; a file that is not one, or is damaged, throws JournalError.
JournalContents ReadJournal(const std::string& path);

// The journals in folder, oldest first (full paths); none when the folder does not exist.
std::vector<std::string> ListJournals(const std::string& folder);

}  // namespace varnel
