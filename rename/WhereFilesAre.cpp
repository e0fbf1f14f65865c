// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/WhereFilesAre.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "rename/PlatformRename.h"

namespace varnel {
namespace {

// Where an entry's file is by its journal: at its old, its temporary or its new path. A process
// killed between a rename and its record left the state behind the disk, which tells the rest.
const std::string& RecordedPath(const JournalEntry& entry) {
  switch (entry.state) {
    case EntryState::Done:
      return entry.newPath;
    case EntryState::AtTemp:
      return PathExists(entry.tempPath) || !PathExists(entry.newPath) ? entry.tempPath
                                                                      : entry.newPath;
    case EntryState::Failed:
      return entry.oldPath;
    case EntryState::Planned:
      if (PathExists(entry.oldPath)) return entry.oldPath;
      if (!entry.tempPath.empty() && PathExists(entry.tempPath)) return entry.tempPath;
      return entry.newPath;
  }
  return entry.oldPath;
}

// Moves each file that a later batch took from where it was (the old path of one of that
// batch's entries) to where that batch left it. Every entry is looked up before any moves: one
// file takes the path another left in the same batch.
void Follow(const JournalContents& later, std::vector<std::string>& paths) {
  std::unordered_map<std::string_view, std::size_t> fileAt;
  fileAt.reserve(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) fileAt.emplace(paths[i], i);
  std::vector<std::pair<std::size_t, std::string>> moves;
  for (const JournalEntry& entry : later.entries)
    if (const auto found = fileAt.find(entry.oldPath); found != fileAt.end())
      moves.emplace_back(found->second, RecordedPath(entry));
  for (auto& [i, path] : moves) paths[i] = std::move(path);
}

// Whether an entry's file, by its journals at now, is back at its old path all the same: by its
// identity where that is known, else when nothing is at now and something is at the old path.
bool IsBack(const JournalContents& journal, const JournalEntry& entry, const std::string& now) {
  if (entry.identity.Known()) return IdentityAt(entry.oldPath) == journal.IdentityOf(entry);
  return !PathExists(now) && PathExists(entry.oldPath);
}

}  // namespace

std::vector<std::string> WhereFilesAre(const JournalContents& journal,
                                       const std::string& journalPath) {
  std::vector<std::string> paths;
  paths.reserve(journal.entries.size());
  for (const JournalEntry& entry : journal.entries) paths.push_back(RecordedPath(entry));
  const std::size_t slash = journalPath.find_last_of("/\\");
  bool undoBegun = false;
  if (slash != std::string::npos) {
    // An undo is newer than the journal it undoes, so the oldest first meets each before its
    // own undos.
    std::unordered_set<std::string> undone{JournalName(journalPath)};
    for (const std::string& other : ListJournals(journalPath.substr(0, slash))) {
      try {
        if (!undone.contains(ReadJournalHeader(other).undoes)) continue;
        Follow(ReadJournal(other), paths);
        undone.insert(JournalName(other));
        undoBegun = true;
      } catch (const JournalError&) {
        // A journal that cannot be read moved nothing that could be told.
      }
    }
  }
  for (std::size_t e = 0; e < paths.size(); ++e) {
    const JournalEntry& entry = journal.entries[e];
    // Once an undo was begun, a file may be back by a rename it made and could not record.
    if (paths[e] == entry.oldPath || (undoBegun && IsBack(journal, entry, paths[e])))
      paths[e].clear();
  }
  return paths;
}

}  // namespace varnel
