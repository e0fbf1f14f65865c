// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Apply.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "rename/DiskProbe.h"
#include "rename/FolderSpelling.h"
#include "rename/Journal.h"
#include "rename/JournalFile.h"
#include "rename/JournalHistory.h"
#include "rename/OpenFolders.h"
#include "rename/PlanOnDisk.h"
#include "rename/PlatformRename.h"
#include "rename/RenameFile.h"

namespace varnel {
namespace {

// The items that move, in the order of their first renames: the journal's entries, which an
// undo replays backwards. entryOf maps each item to its entry, or -1; leavesTempAfter gives, for
// the entries with a temporary name (few), the last entry renamed before the file leaves it.
struct JournalOrder {
  std::vector<int> items;
  std::vector<int> entryOf;
  std::unordered_map<std::size_t, long> leavesTempAfter;
};

JournalOrder OrderOfRenames(const RenamePlan& plan) {
  JournalOrder order;
  order.entryOf.assign(plan.items.size(), -1);
  for (const PlanStep& step : plan.steps) {
    if (plan.items[step.item].verdict != RowVerdict::Goes) continue;
    if (step.kind == StepKind::FromTemp) {
      order.leavesTempAfter[static_cast<std::size_t>(order.entryOf[step.item])] =
          static_cast<long>(order.items.size()) - 1;
      continue;
    }
    order.entryOf[step.item] = static_cast<int>(order.items.size());
    order.items.push_back(step.item);
  }
  return order;
}

// Gives every row within a moved folder the folder's path now, whether the apply worked on the
// row or not, and keeps the folders they had. The moves are of resolved paths, and a row's
// folder is looked up as the plan resolved its spelling.
void MoveRowsWithFolders(FileList& list, const RenamePlan& plan, const FolderMoves& moves,
                         FormerFolders& former) {
  // Rows of one folder share its text and mostly come in runs.
  std::string_view last;
  std::optional<std::string> lastNow;
  for (int row = 1; row < list.RowCount(); ++row) {
    const std::string_view folder = list.Cells(FolderColumn, row);
    if (folder.data() != last.data() || folder.size() != last.size()) {
      last = folder;
      const std::string_view resolved = plan.ResolvedFolder(folder);
      lastNow = moves.FolderNow(resolved);
      if (lastNow) lastNow = InSeparatorsOf(std::move(*lastNow), folder, resolved);
    }
    if (!lastNow) continue;
    former.Add(row, folder);
    list.SetCells(FolderColumn, row, *lastNow);
  }
}

// An undo renames by absolute paths. A row given by a relative path is renamed through it, and
// one whose absolute path is longer than the system takes would never be undone: the apply
// refuses it before renaming anything, as it refuses any row when run from within such a folder,
// whose absolute path it cannot tell.
void RequireUndoable(std::string_view absoluteFolder, const PlanItem& item,
                     std::string_view tempName, std::string_view spelling) {
  const std::size_t longest = LongestPath();
  if (longest == 0 || absoluteFolder.size() + std::max({item.oldName.size(), item.newName.size(),
                                                        tempName.size()}) <=
                          longest)
    return;
  throw JournalError("cannot journal " + std::string(spelling) + std::string(item.oldName) +
                     ": its absolute path is longer than the system takes, and no undo could "
                     "reach it");
}

// The absolute form of each folder of a plan, made once, when first asked for.
class AbsoluteFolders {
 public:
  explicit AbsoluteFolders(const RenamePlan& plan) : plan_(plan), absolute_(plan.folders.size()) {}
  std::string_view Of(const PlanItem& item) {
    std::string& absolute = absolute_[item.folder];
    if (absolute.empty()) absolute = AbsoluteFolder(std::string(plan_.Folder(item)));
    return absolute;
  }

 private:
  const RenamePlan& plan_;
  std::vector<std::string> absolute_;
};

}  // namespace

// Carries out a plan's steps. An item's file is at its old path, its temporary path or its
// new path; a step that waits for another item goes only once that item has left its old path.
class ApplyJob::Executor {
 public:
  Executor(ApplyJob& job, RenamePlan& plan, std::vector<FileIdentity> identities,
           std::unique_ptr<JournalWriter> journal, std::vector<int> entryOf)
      : job_(job),
        plan_(plan),
        settings_(job.settings_),
        identities_(std::move(identities)),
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
      std::string name;
      if (where_[i] == Where::Temp) {
        name = plan_.TempName(item);
        list.SetCells(DiskNameColumn, item.row, name);
      } else if (verdict_[i] == RowVerdict::NotTheFile) {
        name = item.oldName;
      }
      failures_.push_back({item.row, verdict_[i], error_[i], std::move(name), OtherRow(i)});
    }
    return marked_ == plan_.items.size();
  }

  std::vector<RowFailure> TakeFailures() { return std::move(failures_); }

  // The row that item i's verdict names, or 0.
  int OtherRow(std::size_t i) const {
    const PlanItem& item = plan_.items[i];
    const int other = verdict_[i] == item.verdict ? plan_.ItemDependedOn(static_cast<int>(i))
                      : verdict_[i] == RowVerdict::Blocked ? item.waitsFor
                                                           : -1;
    return other < 0 ? 0 : plan_.items[other].row;
  }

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

  // How many of the files the batch moves are at their new names, and at their temporary ones.
  std::pair<int, int> Moved() const {
    std::pair<int, int> moved;
    for (std::size_t i = 0; i < where_.size(); ++i) {
      if (entryOf_[i] < 0) continue;
      moved.first += where_[i] == Where::New;
      moved.second += where_[i] == Where::Temp;
    }
    return moved;
  }
  int RolledBack() const { return rolledBack_; }

 private:
  enum class Where : unsigned char { Old, Temp, New };

  Ended RunSteps() {
    // A cancel leaves no file under a temporary name: a cycle opened by a move to one is first
    // finished, or rolled back when that takes fewer renames.
    int openCycles = 0;
    std::size_t cycleStart = 0;  // the step that opened the last cycle
    bool finishingCycle = false;
    for (std::size_t at = 0; at < plan_.steps.size(); ++at) {
      const PlanStep& step = plan_.steps[at];
      if (settings_.stopAfterRenames >= 0 && renames_ >= settings_.stopAfterRenames)
        return Ended::Stopped;
      if (job_.cancel_.load(std::memory_order_relaxed)) {
        if (openCycles == 0) return Ended::Cancelled;
        if (openCycles == 1 && !finishingCycle) {
          if (at - cycleStart < CycleEnd(cycleStart) - at + 1) {
            RollBack(cycleStart, at, false);
            return Ended::Cancelled;
          }
          finishingCycle = true;
        }
      }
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
          if (openCycles++ == 0) cycleStart = at;
          Move(step.item, item.oldName, plan_.TempName(item), Where::Temp);
          break;
        case StepKind::FromTemp:
          --openCycles;
          if (where_[step.item] != Where::Temp) break;
          if (Free(item))
            Move(step.item, plan_.TempName(item), item.newName, Where::New);
          else
            Fail(step.item, RowVerdict::Blocked, 0);
          // A cycle that cannot close would leave its member's old name to the file that took
          // it, and the member hidden under its temporary name: every file of it goes back.
          if (where_[step.item] != Where::New) RollBack(CycleStart(at), at, true);
          break;
      }
    }
    return Ended::Finished;
  }

  // The step that closes the cycle opened at step start: its member's move from the temporary
  // name.
  std::size_t CycleEnd(std::size_t start) const {
    const int member = plan_.steps[start].item;
    std::size_t end = start + 1;
    while (end < plan_.steps.size() &&
           !(plan_.steps[end].item == member && plan_.steps[end].kind == StepKind::FromTemp))
      ++end;
    return end;
  }

  // The step that opened the cycle that the step at end closes.
  std::size_t CycleStart(std::size_t end) const {
    const int member = plan_.steps[end].item;
    std::size_t start = end;
    while (start > 0 &&
           !(plan_.steps[start].item == member && plan_.steps[start].kind == StepKind::ToTemp))
      --start;
    return start;
  }

  // Takes back the renames of the steps from start up to end, the last first, so that each
  // file finds its old name free: the cycle opened at start is undone and its member leaves the
  // temporary name. A rename back that fails leaves its file, and those before it, at their new
  // names, and the member where GoBack can put it. After a cancel the rows taken back keep their
  // marks; when the cycle failed to close, each fails as blocked by the member, which holds the
  // name it was to take again.
  void RollBack(std::size_t start, std::size_t end, bool failed) {
    for (std::size_t at = end; at-- > start + 1;) {
      const PlanStep& step = plan_.steps[at];
      PlanItem& item = plan_.items[step.item];
      if (step.kind != StepKind::Direct || where_[step.item] != Where::New ||
          item.verdict == RowVerdict::KeepsName)
        continue;
      ++renames_;
      if (!folders_.Move(plan_.Folder(item), item.newName, item.oldName)) break;
      where_[step.item] = Where::Old;
      job_.renamed_.store(--arrived_, std::memory_order_relaxed);
      if (failed) {
        Fail(step.item, RowVerdict::Blocked, 0);
      } else {
        ++rolledBack_;
        Record(step.item);
      }
    }
    const int member = plan_.steps[start].item;
    if (where_[member] == Where::Temp) {
      GoBack(member);
      rolledBack_ += !failed && where_[member] == Where::Old;
    }
  }

  // Whether the item this one waits for has left the path this one is to take.
  bool Free(const PlanItem& item) const {
    return item.waitsFor < 0 || where_[item.waitsFor] != Where::Old;
  }

  // A row whose name stays: its file is looked for, not renamed, and so not counted with the
  // renames the plan makes (Planned).
  void Find(int i) {
    if (RenameFile(plan_.OldPath(plan_.items[i]), plan_.NewPath(plan_.items[i])))
      where_[i] = Where::New;
    else
      Fail(i, RowVerdict::RenameFailed, errno);
  }

  void Arrived(int i) {
    where_[i] = Where::New;
    job_.renamed_.store(++arrived_, std::memory_order_relaxed);
  }

  // Moves item i's file from one name to another in its folder.
  void Move(int i, std::string_view from, std::string_view to, Where there) {
    if (where_[i] == Where::Old && !IsTheFile(i)) {
      Fail(i, RowVerdict::NotTheFile, 0);
      return;
    }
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

  // Whether the file at item i's old name is the one it must be, when that is known. Nothing
  // there is left to the rename to report.
  bool IsTheFile(int i) {
    if (identities_.empty() || !identities_[i].Known()) return true;
    const PlanItem& item = plan_.items[i];
    path_.assign(plan_.Folder(item)).append(item.oldName);
    const FileIdentity there = IdentityAt(path_);
    return !there.Known() || there == identities_[i];
  }

  // A file stranded under a temporary name goes back to its old name; when that is taken by
  // now, it stays where it is, its row says so, and so does the journal.
  void GoBack(int i) {
    PlanItem& item = plan_.items[i];
    ++renames_;
    if (folders_.Move(plan_.Folder(item), plan_.TempName(item), item.oldName)) {
      where_[i] = Where::Old;
    } else {
      verdict_[i] = RowVerdict::LeftAtTemp;
      error_[i] = errno;
    }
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
  const std::vector<FileIdentity> identities_;  // by item; empty: none to check
  std::string path_;                            // of a file checked, reused
  std::unique_ptr<JournalWriter> journal_;
  std::vector<int> entryOf_;
  std::vector<Where> where_;
  std::vector<int> error_;
  std::vector<RowVerdict> verdict_;  // the plan's, until a step fails
  OpenFolders folders_;
  long renames_ = 0;
  int arrived_ = 0;
  int rolledBack_ = 0;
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
  PlanRequests requests = ReadRequests(list_);
  std::optional<DiskProbe> probe;
  std::vector<FileIdentity> identities;
  if (settings_.makePlan) {
    GivenPlan given = settings_.makePlan(std::move(requests));
    plan_ = std::make_unique<RenamePlan>(std::move(given.plan));
    identities = std::move(given.identities);
  } else {
    // The probe keeps what the listing says of each file for the journal; it views the items'
    // names where they are, and moved into the plan, they stay there.
    requests.ResolveFolders();
    probe.emplace(requests);
    plan_ = std::make_unique<RenamePlan>(PlanOnDisk(std::move(requests), *probe));
  }
  JournalOrder order = OrderOfRenames(*plan_);
  std::unique_ptr<JournalWriter> journal;
  // An undo with no row found every file back at its old name; only the journal undone can say
  // so.
  if (settings_.journal && plan_->items.empty() && !settings_.undoesPath.empty())
    MarkJournalUndone(settings_.undoesPath);
  // A batch that moves nothing has nothing to undo, and must not push a journal out.
  if (settings_.journal && !order.items.empty()) {
    std::string journalFolder;
    // Numbers that a file system makes up would fail every row of the undo, or pass another
    // file: there the undo goes by names, as on a system without numbers.
    // Asked once a folder; its items come in runs, each viewing one string of it.
    std::unordered_map<std::string_view, bool> numbersHoldIn;
    std::string_view lastFolder;
    bool lastHolds = true;
    const auto numbersHold = [&](std::string_view folder) {
      if (folder.data() == lastFolder.data() && folder.size() == lastFolder.size())
        return lastHolds;
      const auto [known, added] = numbersHoldIn.try_emplace(folder);
      if (added) known->second = NumbersStayWithFiles(std::string(folder));
      lastFolder = folder;
      return lastHolds = known->second;
    };
    try {
      AbsoluteFolders folders(*plan_);
      // What the undo will check. Where the file system keeps birth times, the probe's identity
      // serves without a system call, since a file born after the batch began is none of its
      // files; the first file of a folder tells. Elsewhere each file is looked at for the stamp
      // it has. An undo's plan gives the identities that it checked.
      std::vector<signed char> keepsBirthTimes(plan_->folders.size(), -1);  // -1: not yet told
      std::string path;                                                     // reused
      const auto identityOf = [&](int i) {
        if (!probe) return identities.empty() ? FileIdentity() : identities[i];
        const PlanItem& item = plan_->items[i];
        signed char& keeps = keepsBirthTimes[item.folder];
        if (keeps == 1) return probe->Identity(i, plan_->Folder(item), item.oldName);
        const FileIdentity looked =
            IdentityAt(path.assign(plan_->Folder(item)).append(item.oldName));
        keeps = looked.stampKind == StampKind::BirthTime;
        return looked;
      };
      journalFolder =
          settings_.journalFolder.empty() ? DefaultJournalFolder() : settings_.journalFolder;
      journal = std::make_unique<JournalWriter>(
          journalFolder, order.items.size(),
          [&](std::size_t entry) {
            const int i = order.items[entry];
            const PlanItem& item = plan_->items[i];
            const auto leaves = order.leavesTempAfter.find(entry);
            RequireUndoable(folders.Of(item), item, plan_->TempName(item), plan_->Folder(item));
            return JournalItem{folders.Of(item),
                               item.oldName,
                               item.newName,
                               plan_->TempName(item),
                               leaves == order.leavesTempAfter.end() ? kNoEntry : leaves->second,
                               !numbersHold(plan_->Folder(item)) ? FileIdentity() : identityOf(i)};
          },
          settings_.undoes);
    } catch (const JournalError& error) {
      outcome_.journalError = error.what();
      return;
    }
    outcome_.journalPath = journal->Path();
    RemoveJournalsBeyondKept(journalFolder, journal->Path());
  }
  planned_.store(static_cast<int>(order.items.size()), std::memory_order_relaxed);
  executor_ = std::make_unique<Executor>(*this, *plan_, std::move(identities), std::move(journal),
                                         std::move(order.entryOf));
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
  const auto [atNewName, atTempName] = executor_->Moved();
  outcome_.renamed = atNewName;
  outcome_.rolledBack = executor_->RolledBack();
  switch (executor_->HowEnded()) {
    case Executor::Ended::Stopped:
      outcome_.stopped = true;
      break;
    case Executor::Ended::Cancelled:
      outcome_.cancelled = true;
      // Not one file to take back: a journal left unfinished would be offered for an undo
      // that has nothing to do, again and again.
      if (atNewName == 0 && atTempName == 0) executor_->FinishJournal();
      break;
    case Executor::Ended::Finished:
      executor_->FinishJournal();
      break;
  }
  // A stop as a crash would leaves the list as it is.
  if (!outcome_.stopped)
    if (const FolderMoves moves = executor_->MovedFolders(); !moves.Empty())
      MoveRowsWithFolders(list, *plan_, moves, outcome_.formerFolders);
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
