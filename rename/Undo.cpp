// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Undo.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <tuple>

#include "rename/Leftovers.h"
#include "rename/WhereFilesAre.h"

namespace varnel {
namespace {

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
  // Adds the row of entry e, whose file is at now and must have identity, to list.
  void Add(FileList& list, const JournalEntry& entry, const FileIdentity& identity, long e,
           const std::string& now) {
    const int row = list.AddFile(now);
    list.SetCells(NewNameColumn, row, NameIn(list.Cells(FolderColumn, row), entry.oldPath));
    if (identities_.size() <= static_cast<std::size_t>(row)) identities_.resize(row + 1);
    identities_[row] = identity;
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
FileList PlannedUndoList(const JournalContents& journal, const std::string& journalPath) {
  for (const JournalEntry& entry : journal.entries)
    if (!IsAbsolutePath(entry.oldPath))
      throw JournalError("the journal " + journalPath +
                         " gives paths relative to the folder it was made in, which it does not "
                         "say; nothing was renamed");
  const std::vector<std::string> paths = WhereFilesAre(journal, journalPath);
  FileList list;
  for (std::size_t e = 0; e < paths.size(); ++e) {
    const JournalEntry& entry = journal.entries[e];
    const std::string& now = paths[e];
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
  ClearLeftovers(journal);
  UndoBatch batch;
  batch.undoes = JournalName(journalPath);
  batch.undoesPath = journalPath;
  if (!journal.inRenameOrder) {
    batch.list = PlannedUndoList(journal, journalPath);
    return batch;
  }
  const std::vector<std::string> paths = WhereFilesAre(journal, journalPath);
  auto replay = std::make_shared<Replay>();
  for (std::size_t e = 0; e < paths.size(); ++e)
    if (!paths[e].empty())
      replay->Add(batch.list, journal.entries[e], journal.IdentityOf(journal.entries[e]),
                  static_cast<long>(e), paths[e]);
  batch.makePlan = [replay](PlanRequests requests) { return replay->Plan(std::move(requests)); };
  return batch;
}

}  // namespace varnel
