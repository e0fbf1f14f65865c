#include "Undo.h"

#include "PlatformRename.h"

namespace varnel {
namespace {

// Where an entry's file is, from its state, or (when the apply was killed between a rename and
// its record) from what is on disk. Empty when it never left its old path.
std::string WhereNow(const JournalEntry& entry) {
  const bool hasTemp = !entry.tempPath.empty();
  switch (entry.state) {
    case EntryState::Done:
      return entry.newPath;
    case EntryState::AtTemp:
      return PathExists(entry.tempPath) || !PathExists(entry.newPath) ? entry.tempPath
                                                                      : entry.newPath;
    case EntryState::Failed:
      return {};
    case EntryState::Planned:
      if (PathExists(entry.oldPath)) return {};
      if (hasTemp && PathExists(entry.tempPath)) return entry.tempPath;
      return entry.newPath;
  }
  return {};
}

}  // namespace

FileList UndoList(const JournalContents& journal) {
  FileList list;
  for (const JournalEntry& entry : journal.entries) {
    const std::string now = WhereNow(entry);
    if (now.empty()) continue;
    const int row = list.AddFile(now);
    // Every path of an entry lies in one folder, so the old name is the rest of the old path.
    const std::string_view folder = list.Cells(FolderColumn, row);
    const std::string_view oldPath = entry.oldPath;
    list.SetCells(NewNameColumn, row,
                  oldPath.starts_with(folder) ? oldPath.substr(folder.size()) : std::string_view());
  }
  return list;
}

std::string NewestJournal(const std::string& folder) {
  const std::vector<std::string> journals = ListJournals(folder);
  if (journals.empty()) throw JournalError("no journal to undo in " + folder);
  return journals.back();
}

}  // namespace varnel
