#include "rename/Undo.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <tuple>

#include "rename/PlatformRename.h"

namespace varnel {
namespace {

// Whether a journal beside the one at journalPath undoes it: an undo begun before may have taken
// some of its files back already.
bool UndoBegun(const std::string& journalPath) {
  const std::size_t slash = journalPath.find_last_of("/\\");
  if (slash == std::string::npos) return false;
  const std::string name = JournalName(journalPath);
  for (const std::string& other : ListJournals(journalPath.substr(0, slash))) {
    try {
      if (ReadJournalHeader(other).undoes == name) return true;
    } catch (const JournalError&) {
      // A journal that cannot be read undoes nothing that could be told.
    }
  }
  return false;
}

// Whether the file of an entry at its new path is back at its old one: nothing at the new path,
// and at the old one the file itself where its identity is known, anything where it is not.
bool IsBack(const JournalEntry& entry) {
  if (PathExists(entry.newPath)) return false;
  return entry.identity.Known() ? IdentityAt(entry.oldPath) == entry.identity
                                : PathExists(entry.oldPath);
}

// Where an entry's file is, from its state, or (when the apply was killed between a rename and
// its record) from what is on disk. Empty when it never left its old path, or went back there
// by an undo begun before (mayBeBack).
std::string WhereNow(const JournalEntry& entry, bool mayBeBack) {
  const bool hasTemp = !entry.tempPath.empty();
  switch (entry.state) {
    case EntryState::Done:
      return mayBeBack && IsBack(entry) ? std::string() : entry.newPath;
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

// Every path of an entry lies in one folder, so a name is the rest of its path past the row's
// folder.
std::string_view NameIn(std::string_view folder, std::string_view path) {
  return path.starts_with(folder) ? path.substr(folder.size()) : std::string_view();
}

// One rename of the replay, placed by the entry it undoes: at (entry, 0) the entry's own rename
// back to its old name; at (entry, 1) the move to a temporary name of a member of a cycle that
// left its temporary name right after that entry's rename.
struct ReplayStep {
  long entry;
  int afterEntry;
  PlanStep step;
};

class Replay {
 public:
  // Adds the row of entry e of journal, whose file is at now, to list.
  void Add(FileList& list, const JournalEntry& entry, long e, const std::string& now) {
    const int row = list.AddFile(now);
    list.SetCells(NewNameColumn, row, NameIn(list.Cells(FolderColumn, row), entry.oldPath));
    if (identities_.size() <= static_cast<std::size_t>(row)) identities_.resize(row + 1);
    identities_[row] = entry.identity;
    if (now == entry.newPath && !entry.tempPath.empty()) {
      tempNames_.emplace_back(row, NameIn(list.Cells(FolderColumn, row), entry.tempPath));
      steps_.push_back({entry.leavesTempAfter, 1, {row, StepKind::ToTemp}});
      steps_.push_back({e, 0, {row, StepKind::FromTemp}});
    } else {
      steps_.push_back({e, 0, {row, StepKind::Direct}});
    }
  }

  // The plan of the rows of the list, which views them.
  GivenPlan Plan(PlanRequests requests) const {
    GivenPlan given;
    RenamePlan& plan = given.plan;
    static_cast<PlanRequests&>(plan) = std::move(requests);
    // A row not in use (an old name the list does not take as a new one) is no item.
    std::vector<int> itemOf(identities_.size(), -1);
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
      itemOf[plan.items[i].row] = static_cast<int>(i);
      given.identities.push_back(identities_[plan.items[i].row]);
    }
    for (const auto& [row, name] : tempNames_) {
      if (itemOf[row] < 0) continue;
      plan.items[itemOf[row]].tempName = static_cast<std::uint32_t>(plan.tempNames.size());
      plan.tempNames.push_back(name);
    }
    std::vector<ReplayStep> backwards = steps_;
    std::ranges::stable_sort(backwards, [](const ReplayStep& a, const ReplayStep& b) {
      return std::tie(a.entry, a.afterEntry) > std::tie(b.entry, b.afterEntry);
    });
    for (const ReplayStep& step : backwards)
      if (itemOf[step.step.item] >= 0)
        plan.steps.push_back({itemOf[step.step.item], step.step.kind});
    return given;
  }

 private:
  // Their items are rows until the plan numbers them.
  std::vector<ReplayStep> steps_;
  std::vector<std::pair<int, std::string>> tempNames_;  // by row
  std::vector<FileIdentity> identities_;                // by row
};

// A list that the planner takes back, row by row, like any batch.
FileList PlannedUndoList(const JournalContents& journal, const std::string& journalPath,
                         bool mayBeBack) {
  FileList list;
  for (const JournalEntry& entry : journal.entries) {
    if (!IsAbsolutePath(entry.oldPath))
      throw JournalError("the journal " + journalPath +
                         " gives paths relative to the folder it was made in, which it does not "
                         "say; nothing was renamed");
    const std::string now = WhereNow(entry, mayBeBack);
    if (now.empty()) continue;
    const int row = list.AddFile(now);
    list.SetCells(NewNameColumn, row, NameIn(list.Cells(FolderColumn, row), entry.oldPath));
  }
  return list;
}

}  // namespace

ApplySettings UndoBatch::Settings() const {
  ApplySettings settings;
  settings.makePlan = makePlan;
  settings.undoes = undoes;
  settings.undoesPath = undoesPath;
  return settings;
}

UndoBatch UndoOf(const std::string& journalPath) {
  const JournalContents journal = ReadJournal(journalPath);
  UndoBatch batch;
  batch.undoes = JournalName(journalPath);
  batch.undoesPath = journalPath;
  const bool mayBeBack = UndoBegun(journalPath);
  if (!journal.inRenameOrder) {
    batch.list = PlannedUndoList(journal, journalPath, mayBeBack);
    return batch;
  }
  auto replay = std::make_shared<Replay>();
  for (std::size_t e = 0; e < journal.entries.size(); ++e) {
    const std::string now = WhereNow(journal.entries[e], mayBeBack);
    if (!now.empty()) replay->Add(batch.list, journal.entries[e], static_cast<long>(e), now);
  }
  batch.makePlan = [replay](PlanRequests requests) { return replay->Plan(std::move(requests)); };
  return batch;
}

}  // namespace varnel
