#include "Apply.h"

#include <cerrno>
#include <memory>

#include "Check.h"
#include "Journal.h"
#include "RenameFile.h"

namespace varnel {
namespace {

std::vector<JournalEntry> JournalEntries(const RenamePlan& plan, std::vector<int>& entryOf) {
  std::vector<JournalEntry> entries;
  entryOf.assign(plan.items.size(), -1);
  for (std::size_t i = 0; i < plan.items.size(); ++i) {
    const PlanItem& item = plan.items[i];
    if (item.verdict != RowVerdict::Goes) continue;
    entryOf[i] = static_cast<int>(entries.size());
    entries.push_back(
        {item.oldPath, item.newPath, item.tempName.empty() ? std::string() : TempPath(item)});
  }
  return entries;
}

// Carries out a plan's steps. An item's file is at its old path, its temporary path or its
// new path; a step that waits for another item goes only once that item has left its old path.
class Executor {
 public:
  Executor(RenamePlan& plan, const ApplySettings& settings, JournalWriter* journal,
           std::vector<int> entryOf)
      : plan_(plan),
        settings_(settings),
        journal_(journal),
        entryOf_(std::move(entryOf)),
        where_(plan.items.size(), Where::Old),
        error_(plan.items.size(), 0) {
    verdict_.reserve(plan.items.size());
    for (const PlanItem& item : plan.items) verdict_.push_back(item.verdict);
  }

  // False when stopped by the test seam.
  bool Run() {
    for (const PlanStep& step : plan_.steps) {
      if (settings_.stopAfterRenames >= 0 && renames_ >= settings_.stopAfterRenames) return false;
      PlanItem& item = plan_.items[step.item];
      if (step.kind != StepKind::FromTemp && settings_.onCurrentRow)
        settings_.onCurrentRow(item.row);
      switch (step.kind) {
        case StepKind::Direct:
          if (item.verdict == RowVerdict::KeepsName)
            Find(step.item);
          else if (Free(item))
            Move(step.item, item.oldPath, item.newPath, Where::New);
          else
            Fail(step.item, RowVerdict::Blocked, 0);
          break;
        case StepKind::ToTemp:
          Move(step.item, item.oldPath, TempPath(item), Where::Temp);
          break;
        case StepKind::FromTemp:
          if (where_[step.item] != Where::Temp) break;
          if (Free(item))
            Move(step.item, TempPath(item), item.newPath, Where::New);
          else
            Fail(step.item, RowVerdict::Blocked, 0);
          if (where_[step.item] != Where::New) GoBack(step.item);
          break;
      }
    }
    return true;
  }

  // Writes each row's mark and disk name; returns the rows marked "X".
  std::vector<RowFailure> Mark(FileList& list) const {
    std::vector<RowFailure> failures;
    for (std::size_t i = 0; i < plan_.items.size(); ++i) {
      const PlanItem& item = plan_.items[i];
      if (where_[i] == Where::New) {
        list.SetCells(StatusColumn, item.row, "");
        list.SetCells(DiskNameColumn, item.row, item.newName);
        continue;
      }
      list.SetCells(StatusColumn, item.row, "X");
      if (where_[i] == Where::Temp) list.SetCells(DiskNameColumn, item.row, item.tempName);
      failures.push_back({item.row, verdict_[i], error_[i]});
    }
    return failures;
  }

 private:
  enum class Where : unsigned char { Old, Temp, New };

  // Whether the item this one waits for has left the path this one is to take.
  bool Free(const PlanItem& item) const {
    return item.waitsFor < 0 || where_[item.waitsFor] != Where::Old;
  }

  void Find(int i) {
    if (RenameFile(plan_.items[i].oldPath, plan_.items[i].newPath))
      where_[i] = Where::New;
    else
      Fail(i, RowVerdict::RenameFailed, errno);
  }

  void Move(int i, const std::string& from, const std::string& to, Where there) {
    ++renames_;
    if (!RenameFile(from, to)) {
      Fail(i, RowVerdict::RenameFailed, errno);
      return;
    }
    where_[i] = there;
    Record(i);
  }

  // A file stranded under a temporary name goes back to its old name; when that is taken by
  // now, it stays where it is, and the journal says so.
  void GoBack(int i) {
    PlanItem& item = plan_.items[i];
    ++renames_;
    if (RenameFile(TempPath(item), item.oldPath)) where_[i] = Where::Old;
    Record(i);
  }

  bool Failed(int i) const {
    return verdict_[i] != RowVerdict::Goes && verdict_[i] != RowVerdict::KeepsName;
  }

  // The first reason an item meets is the one reported.
  void Fail(int i, RowVerdict verdict, int error) {
    if (!Failed(i)) {
      verdict_[i] = verdict;
      error_[i] = error;
    }
    Record(i);
  }

  void Record(int i) {
    if (!journal_ || entryOf_[i] < 0) return;
    const EntryState state = where_[i] == Where::New    ? EntryState::Done
                             : where_[i] == Where::Temp ? EntryState::AtTemp
                             : Failed(i)                ? EntryState::Failed
                                                        : EntryState::Planned;
    journal_->Record(static_cast<std::size_t>(entryOf_[i]), state);
  }

  RenamePlan& plan_;
  const ApplySettings& settings_;
  JournalWriter* journal_;
  std::vector<int> entryOf_;
  std::vector<Where> where_;
  std::vector<int> error_;
  std::vector<RowVerdict> verdict_;  // the plan's, until a step fails
  long renames_ = 0;
};

}  // namespace

ApplyOutcome ApplyNewNames(FileList& list, const ApplySettings& settings) {
  if (settings.onCurrentRow) settings.onCurrentRow(1);
  // Every field is read after the callback, which may repaint (and so run) the window.
  RenamePlan plan = PlanOnDisk(ReadRequests(list));
  ApplyOutcome outcome;
  std::vector<int> entryOf;
  std::unique_ptr<JournalWriter> journal;
  std::vector<JournalEntry> entries = JournalEntries(plan, entryOf);
  // A batch that moves nothing has nothing to undo, and must not push a journal out.
  if (settings.journal && !entries.empty()) {
    try {
      journal = std::make_unique<JournalWriter>(
          settings.journalFolder.empty() ? DefaultJournalFolder() : settings.journalFolder,
          entries);
    } catch (const JournalError& error) {
      outcome.journalError = error.what();
      return outcome;
    }
    outcome.journalPath = journal->Path();
  }
  Executor executor(plan, settings, journal.get(), std::move(entryOf));
  if (!executor.Run()) {
    outcome.stopped = true;
    return outcome;
  }
  outcome.failures = executor.Mark(list);
  if (journal) journal->Finish();
  return outcome;
}

int ApplyNewNames(FileList& list, const CurrentRowCallback& onCurrentRow) {
  ApplySettings settings;
  settings.onCurrentRow = onCurrentRow;
  return static_cast<int>(ApplyNewNames(list, settings).failures.size());
}

}  // namespace varnel
