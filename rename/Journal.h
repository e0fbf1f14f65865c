// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journal of an apply: the whole plan on disk before the first rename, so that a batch can
// be undone, even after a crash halfway.
//
// Format (every field ends with a NUL byte, since names are raw bytes):
//   "varnel-journal", "6" (the format version), the start time in Unix seconds, the entry count,
//   the name of the journal this batch undoes (empty for a batch of the user's own), the time in
//   nanoseconds since 1970 by which every file of the batch was born (FileIdentity.h), the state
//   ('R' while running, 'F' finished, 'U' finished and undone: an undo found every file back at
//   its old name, and so had nothing to journal of its own), the entry states (one byte per entry,
//   StateCode: 'P' planned, 'A' at its temporary path, 'D' at its new path, 'K' failed with the
//   file kept at its old path), then per entry, in the order of their first renames: its folder as
//   an absolute path ending with its separator, or "=" for the previous entry's; its old name, its
//   new name and its temporary name (empty for none); for an entry with a temporary name, the last
//   entry renamed before its file left the temporary name (empty for none); the file's device and
//   inode as "device:inode" in hexadecimal (empty when unknown), followed, where its file system
//   gives a stamp (FileIdentity.h), by ":", the stamp's letter ('b' its birth time in nanoseconds
//   since 1970, 'g' its generation, 's' its size) and the stamp in
//   hexadecimal. Last comes a checksum of every field but the state and the entry states, 16
//   hexadecimal digits.
// Versions 1 to 5 are still read: 1 gave each entry's three paths in full, 2 a folder per entry
// (empty for the previous entry's), both in row order, as typed, with no identity; 3 is 4 without
// the name of the journal undone; 4 is 5 with the entry states as the letters of EntryState,
// some of which one flipped bit turns into another; 5 is 6 without stamps or the time to be born
// by.
// The header and the plan are flushed to disk once; the state bytes are then updated in place
// through a shared mapping, which survives the process being killed.
//
// Error rules: creating and reading throw JournalError, whose message says what and where, and
// creating leaves no half-written journal behind; everything else never fails.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rename/FileIdentity.h"
#include "rename/JournalError.h"

namespace varnel {

class MappedFile;

enum class EntryState : char { Planned = 'P', AtTemp = 'T', Done = 'D', Failed = 'F' };

// The byte an entry state is written as. The state bytes lie outside the journal's checksum, as
// they change while the apply runs; no two of these differ in one bit only (each has an even
// number of bits set), so that a damaged bit is found as damage, not read as another state.
constexpr char StateCode(EntryState state) {
  switch (state) {
    case EntryState::AtTemp:
      return 'A';
    case EntryState::Done:
      return 'D';
    case EntryState::Failed:
      return 'K';
    case EntryState::Planned:
      break;
  }
  return 'P';
}

inline constexpr long kNoEntry = -1;

// One entry as a running apply gives it: an absolute folder and names in it, viewed.
struct JournalItem {
  std::string_view folder, oldName, newName, tempName;  // tempName empty for none
  // With a temporary name: the last entry renamed before the file leaves it.
  long leavesTempAfter = kNoEntry;
  FileIdentity identity;
};

// One entry as read back.
struct JournalEntry {
  std::string oldPath, newPath, tempPath;
  EntryState state = EntryState::Planned;
  long leavesTempAfter = kNoEntry;  // as in JournalItem
  FileIdentity identity;            // unknown in the older formats
  std::size_t folderSize = 0;       // of the folder the paths start with; 0 in the older formats
};

struct JournalContents {
  std::time_t started = 0;
  bool finished = false;
  std::string undoes;  // the name of the journal this batch undoes; empty for an apply
  // The current format: absolute paths, entries in the order of their first renames, each file
  // with its identity where known. The older formats gave paths as typed, in row order.
  bool inRenameOrder = false;
  std::vector<JournalEntry> entries;
  // In nanoseconds since 1970, when the batch began: a file born later is none of its files. 0
  // in the older formats.
  std::uint64_t bornBy = 0;

  // The identity that entry's file must have: its own, and where that has no stamp, born by
  // the time the batch began.
  FileIdentity IdentityOf(const JournalEntry& entry) const {
    FileIdentity identity = entry.identity;
    if (identity.Known() && identity.stampKind == StampKind::None && bornBy != 0)
      identity = {identity.device, identity.inode, StampKind::BornBy, bornBy};
    return identity;
  }
};

// How many journals are kept (RemoveJournalsBeyondKept).
inline constexpr int kJournalsKept = 20;

// $XDG_STATE_HOME/varnel, or else ~/.local/state/varnel on Linux and %LOCALAPPDATA%\varnel on
// Windows; throws JournalError when none of them is set to an absolute path.
std::string DefaultJournalFolder();

// One journal being written by a running apply.
class JournalWriter {
 public:
  // Creates folder (and its parents) when missing and writes a new journal of count entries into
  // it, entry i being item(i), each with an absolute folder, synced to disk; then removes the
  // undoes names the journal the batch undoes, if any.
  JournalWriter(const std::string& folder, std::size_t count,
                const std::function<JournalItem(std::size_t i)>& item,
                std::string_view undoes = {});
  ~JournalWriter();
  JournalWriter(const JournalWriter&) = delete;
  JournalWriter& operator=(const JournalWriter&) = delete;

  // Records where entry i's file is now.
  void Record(std::size_t i, EntryState state) { states_[i] = StateCode(state); }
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

// Whether path leads to the same place from any working folder: "/..." on Linux; "C:/...",
// "C:\\..." or a network path on Windows.
bool IsAbsolutePath(std::string_view path);

// Reads a journal; a file that is not one, or is damaged (a checksum that does not match), throws
// JournalError.
JournalContents ReadJournal(const std::string& path);

// What a journal says of its batch, without the entries.
struct JournalHeader {
  std::time_t started = 0;
  bool finished = false;
  bool undone = false;        // marked undone in place (MarkJournalUndone)
  std::string undoes;         // as in JournalContents
  std::size_t entries = 0;    // the files the batch moves
  std::size_t atNewName = 0;  // of them, those that have their new names
  // Of them, those that left their old names: at their new or their temporary names. A file at
  // its temporary name is renamed too, and an undo takes it back.
  std::size_t moved = 0;

  // A batch that finished with every file at its old name: every rename refused, or the renames
  // made rolled back by a cancel. There is nothing to undo.
  bool ChangedNothing() const { return finished && !undone && moved == 0; }
};

// Reads the start of a journal up to its entries, which are neither read nor checked; throws
// JournalError as ReadJournal does for what it reads.
JournalHeader ReadJournalHeader(const std::string& path);

// Marks the journal at path finished and undone, for an undo that found every file of its batch
// back at its old name: nothing else would tell that it was undone. False when it cannot.
bool MarkJournalUndone(const std::string& path);

// The name of the journal at path, as an undo's journal names it.
std::string JournalName(std::string_view path);

// The bytes of a journal of the current format with its checksum made right for its fields, so
// that a fuzzer's changes reach the fields behind it; other bytes come back as they are.
std::string ResealedJournal(std::string bytes);

// The journals in folder, oldest first (full paths): by their batch numbers, those of the older
// versions, named by their start times, before them; none when the folder does not exist.
std::vector<std::string> ListJournals(const std::string& folder);

}  // namespace varnel
