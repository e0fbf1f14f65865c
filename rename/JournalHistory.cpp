// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/JournalHistory.h"

#include <algorithm>
#include <unordered_map>

#include "rename/JournalFile.h"

namespace varnel {

std::vector<JournalRecord> JournalHistory(const std::string& folder) {
  const std::vector<std::string> oldestFirst = ListJournals(folder);
  std::vector<JournalRecord> history;
  history.reserve(oldestFirst.size());
  // An undo is newer than the journal it undoes: by the time a journal is met, every undo of it
  // has been met and knows whether it was undone itself.
  std::unordered_map<std::string, bool> undoneByName;
  for (auto path = oldestFirst.rbegin(); path != oldestFirst.rend(); ++path) {
    JournalRecord& record = history.emplace_back();
    record.path = *path;
    try {
      record.header = ReadJournalHeader(*path);
    } catch (const JournalError& error) {
      record.error = error.what();
      continue;
    }
    record.undone = record.header.undone || undoneByName[JournalName(*path)];
    // An undo that left a file behind (not the file the batch renamed, or a rename the system
    // refused) has not undone its batch: the next --undo is to try it again.
    const bool everyFileWentBack =
        record.header.finished && record.header.atNewName == record.header.entries;
    if (!record.header.undoes.empty() && everyFileWentBack && !record.undone)
      undoneByName[record.header.undoes] = true;
  }
  return history;
}

void RemoveJournalsBeyondKept(const std::string& folder, const std::string& keep) {
  // The headers are read only when there is something to remove.
  if (ListJournals(folder).size() <= static_cast<std::size_t>(kJournalsKept)) return;
  const std::vector<JournalRecord> history = JournalHistory(folder);
  if (history.size() <= static_cast<std::size_t>(kJournalsKept)) return;
  std::size_t excess = history.size() - kJournalsKept;
  std::vector<bool> removed(history.size());
  // An undone batch is older than its undo, so that it goes first: its undo alone would
  // still say the batch was undone, never the other way round.
  const auto removeOldest = [&](const auto& wanted) {
    for (std::size_t i = history.size(); i-- > 0 && excess > 0;) {
      if (removed[i] || history[i].path == keep || !wanted(history[i])) continue;
      RemoveFile(history[i].path);
      removed[i] = true;
      --excess;
    }
  };
  removeOldest([](const JournalRecord& record) {
    return record.error.empty() && record.header.finished &&
           (record.undone || !record.header.undoes.empty() || record.header.ChangedNothing());
  });
  removeOldest([](const JournalRecord&) { return true; });
}

std::string NewestToUndo(const std::string& folder) {
  const std::vector<JournalRecord> history = JournalHistory(folder);
  if (history.empty()) throw JournalError("no journal to undo in " + folder);
  for (const JournalRecord& record : history) {
    // What a damaged journal would have said of the older ones is not known.
    if (!record.error.empty())
      throw JournalError(record.error + "; name the journal to undo after --undo");
    if (!record.undone && record.header.undoes.empty() && !record.header.ChangedNothing())
      return record.path;
  }
  throw JournalError("every batch journaled in " + folder +
                     " has been undone; name an undo's journal to undo it");
}

const JournalRecord* InterruptedBatch(const std::vector<JournalRecord>& history) {
  if (history.empty() || !history.front().error.empty() || history.front().header.finished)
    return nullptr;
  const std::string& undoes = history.front().header.undoes;
  if (undoes.empty()) return &history.front();
  const auto batch = std::ranges::find_if(
      history, [&](const JournalRecord& record) { return JournalName(record.path) == undoes; });
  return batch == history.end() || !batch->error.empty() ? nullptr : &*batch;
}

}  // namespace varnel
