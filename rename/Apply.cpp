#include "Apply.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <optional>

#include "Check.h"
#include "Journal.h"
#include "OpenFolders.h"
#include "RenameFile.h"

namespace varnel {
namespace {

// The items that move, in plan order: the journal's entries. entryOf maps each item to its entry,
// or -1.
std::vector<int> JournaledItems(const RenamePlan& plan, std::vector<int>& entryOf) {
  std::vector<int> journaled;
  entryOf.assign(plan.items.size(), -1);
  for (std::size_t i = 0; i < plan.items.size(); ++i) {
    if (plan.items[i].verdict != RowVerdict::Goes) continue;
    entryOf[i] = static_cast<int>(journaled.size());
    journaled.push_back(static_cast<int>(i));
  }
  return journaled;
}

// Gives every row within a moved folder the folder's path now, whether the apply worked on the
// row or not, and keeps the folders they had.
void MoveRowsWithFolders(FileList& list, const FolderMoves& moves, FormerFolders& former) {
  // Rows of one folder share its text and mostly come in runs.
  std::string_view last;
  std::optional<std::string> lastNow;
  for (int row = 1; row < list.RowCount(); ++row) {
    const std::string_view folder = list.Cells(FolderColumn, row);
    if (folder.data() != last.data() || folder.size() != last.size()) {
      last = folder;
      lastNow = moves.FolderNow(folder);
    }
    if (!lastNow) continue;
    former.Add(row, folder);
    list.SetCells(FolderColumn, row, *lastNow);
  }
}

}  // namespace

// Carries out a plan's steps. An item's file is at its old path, its temporary path or its
// new path; a step that waits for another item goes only once that item has left its old path.
class ApplyJob::Executor {
 public:
  Executor(ApplyJob& job, RenamePlan& plan, std::unique_ptr<JournalWriter> journal,
           std::vector<int> entryOf)
      : job_(job),
        plan_(plan),
        settings_(job.settings_),
        journal_(std::move(journal)),
        entryOf_(std::move(entryOf)),
        where_(plan.items.size(), Where::Old) {
    verdict_.reserve(plan.items.size());
    error_.reserve(plan.items.size());
    for (const PlanItem& item : plan.items) {
      verdict_.push_back(item.verdict);
      error_.push_back(item.error);
    }
  }

  enum class Ended : unsigned char { Finished, Stopped, Cancelled };

  void Run() { ended_ = RunSteps(); }
  Ended HowEnded() const { return ended_; }

  // Writes the mark and disk name of the next count items' rows, if they were worked on (all of
  // them after a whole run), and gathers the rows marked "X". Returns whether every item is
  // marked. A row a cancel left alone keeps what it had.
  bool Mark(FileList& list, std::size_t count) {
    const bool all = ended_ == Ended::Finished;
    const std::size_t end = std::min(plan_.items.size(), marked_ + count);
    for (; marked_ < end; ++marked_) {
      const std::size_t i = marked_;
      const PlanItem& item = plan_.items[i];
      if (where_[i] == Where::New) {
        list.SetCells(StatusColumn, item.row, "");
        list.SetDiskNameToNewName(item.row);
        continue;
      }
      if (!all && verdict_[i] == item.verdict) continue;
      list.SetCells(StatusColumn, item.row, "X");
      if (where_[i] == Where::Temp)
        list.SetCells(DiskNameColumn, item.row, std::string(plan_.TempName(item)));
      failures_.push_back({item.row, verdict_[i], error_[i]});
    }
    return marked_ == plan_.items.size();
  }

  std::vector<RowFailure> TakeFailures() { return std::move(failures_); }

  // The folders of the plan that hold other rows and got another name, under the name where
  // each ended up.
  FolderMoves MovedFolders() const {
    FolderMoves moves;
    for (const int i : plan_.holders) {
      const PlanItem& item = plan_.items[i];
      const std::string_view name = where_[i] == Where::New    ? std::string_view(item.newName)
                                    : where_[i] == Where::Temp ? plan_.TempName(item)
                                                               : std::string_view(item.oldName);
      if (name != item.oldName) moves.Add(plan_.OldPath(item), name);
    }
    return moves;
  }

  // Marks the journal finished.
  void FinishJournal() {
    if (journal_) journal_->Finish();
  }

 private:
  enum class Where : unsigned char { Old, Temp, New };

  Ended RunSteps() {
    // A cycle opened by a move to a temporary name is closed before a cancel is taken up.
    int openCycles = 0;
    for (const PlanStep& step : plan_.steps) {
      if (settings_.stopAfterRenames >= 0 && renames_ >= settings_.stopAfterRenames)
        return Ended::Stopped;
      if (openCycles == 0 && job_.cancel_.load(std::memory_order_relaxed)) return Ended::Cancelled;
      PlanItem& item = plan_.items[step.item];
      if (step.kind != StepKind::FromTemp) {
        job_.currentRow_.store(item.row, std::memory_order_relaxed);
        if (settings_.onCurrentRow) settings_.onCurrentRow(item.row);
      }
      switch (step.kind) {
        case StepKind::Direct:
          if (item.verdict == RowVerdict::KeepsName)
            Find(step.item);
          else if (Free(item))
            Move(step.item, item.oldName, item.newName, Where::New);
          else
            Fail(step.item, RowVerdict::Blocked, 0);
          break;
        case StepKind::ToTemp:
          ++openCycles;
          Move(step.item, item.oldName, plan_.TempName(item), Where::Temp);
          break;
        case StepKind::FromTemp:
          --openCycles;
          if (where_[step.item] != Where::Temp) break;
          if (Free(item))
            Move(step.item, plan_.TempName(item), item.newName, Where::New);
          else
            Fail(step.item, RowVerdict::Blocked, 0);
          if (where_[step.item] != Where::New) GoBack(step.item);
          break;
      }
    }
    return Ended::Finished;
  }


  // Whether the item this one waits for has left the path this one is to take.
  bool Free(const PlanItem& item) const {
    return item.waitsFor < 0 || where_[item.waitsFor] != Where::Old;
  }

  void Find(int i) {
    if (RenameFile(plan_.OldPath(plan_.items[i]), plan_.NewPath(plan_.items[i])))
      Arrived(i);
    else
      Fail(i, RowVerdict::RenameFailed, errno);
  }

  void Arrived(int i) {
    where_[i] = Where::New;
    job_.renamed_.store(++arrived_, std::memory_order_relaxed);
  }

  // Moves item i's file from one name to another in its folder.
  void Move(int i, std::string_view from, std::string_view to, Where there) {
    ++renames_;
    if (!folders_.Move(plan_.Folder(plan_.items[i]), from, to)) {
      Fail(i, RowVerdict::RenameFailed, errno);
      return;
    }
    if (there == Where::New)
      Arrived(i);
    else
      where_[i] = there;
    Record(i);
  }

  // A file stranded under a temporary name goes back to its old name; when that is taken by
  // now, it stays where it is, and the journal says so.
  void GoBack(int i) {
    PlanItem& item = plan_.items[i];
    ++renames_;
    if (folders_.Move(plan_.Folder(item), plan_.TempName(item), item.oldName))
      where_[i] = Where::Old;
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

  ApplyJob& job_;
  RenamePlan& plan_;
  const ApplySettings& settings_;
  std::unique_ptr<JournalWriter> journal_;
  std::vector<int> entryOf_;
  std::vector<Where> where_;
  std::vector<int> error_;
  std::vector<RowVerdict> verdict_;  // the plan's, until a step fails
  OpenFolders folders_;
  long renames_ = 0;
  int arrived_ = 0;
  std::size_t marked_ = 0;  // the items whose rows Mark has written
  std::vector<RowFailure> failures_;
  Ended ended_ = Ended::Finished;
};

ApplyJob::ApplyJob(const FileList& list, ApplySettings settings)
    : list_(list), settings_(std::move(settings)) {}

ApplyJob::~ApplyJob() = default;

void ApplyJob::Run() {
  if (settings_.onCurrentRow) settings_.onCurrentRow(1);
  // Every field is read after the callback, which may have let the window change the list.
  plan_ = std::make_unique<RenamePlan>(PlanOnDisk(ReadRequests(list_)));
  std::vector<int> entryOf;
  std::unique_ptr<JournalWriter> journal;
  const std::vector<int> journaled = JournaledItems(*plan_, entryOf);
  // A batch that moves nothing has nothing to undo, and must not push a journal out.
  if (settings_.journal && !journaled.empty()) {
    try {
      journal = std::make_unique<JournalWriter>(
          settings_.journalFolder.empty() ? DefaultJournalFolder() : settings_.journalFolder,
          journaled.size(), [this, &journaled](std::size_t entry) {
            const PlanItem& item = plan_->items[journaled[entry]];
            return JournalItem{plan_->Folder(item), item.oldName, item.newName,
                               plan_->TempName(item)};
          });
    } catch (const JournalError& error) {
      outcome_.journalError = error.what();
      return;
    }
    outcome_.journalPath = journal->Path();
  }
  planned_.store(static_cast<int>(journaled.size()), std::memory_order_relaxed);
  executor_ = std::make_unique<Executor>(*this, *plan_, std::move(journal), std::move(entryOf));
  executor_->Run();
}

bool ApplyJob::MarkSome(FileList& list, std::size_t count) {
  // A stop as a crash would leaves the list as it is.
  return !executor_ || executor_->HowEnded() == Executor::Ended::Stopped ||
         executor_->Mark(list, count);
}

ApplyOutcome ApplyJob::Finish(FileList& list) {
  if (!executor_) return std::move(outcome_);
  MarkSome(list, std::numeric_limits<std::size_t>::max());
  outcome_.failures = executor_->TakeFailures();
  switch (executor_->HowEnded()) {
    case Executor::Ended::Stopped:
      outcome_.stopped = true;
      break;
    case Executor::Ended::Cancelled:
      outcome_.cancelled = true;
      break;
    case Executor::Ended::Finished:
      executor_->FinishJournal();
      break;
  }
  // A stop as a crash would leaves the list as it is.
  if (!outcome_.stopped)
    if (const FolderMoves moves = executor_->MovedFolders(); !moves.Empty())
      MoveRowsWithFolders(list, moves, outcome_.formerFolders);
  return std::move(outcome_);
}

ApplyOutcome ApplyNewNames(FileList& list, const ApplySettings& settings) {
  ApplyJob job(list, settings);
  job.Run();
  return job.Finish(list);
}

int ApplyNewNames(FileList& list, const CurrentRowCallback& onCurrentRow) {
  ApplySettings settings;
  settings.onCurrentRow = onCurrentRow;
  return static_cast<int>(ApplyNewNames(list, settings).failures.size());
}

}  // namespace varnel
