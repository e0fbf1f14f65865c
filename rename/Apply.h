// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The apply: gives every in-use row's file its new name in its own folder, finishing chains
// and cycles, and journals the batch first so that it can be undone.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rename/FileIdentity.h"
#include "filelist/FileList.h"
#include "rename/FolderMoves.h"
#include "rename/Plan.h"

namespace varnel {

// Called with row 1 before the plan is made, then with each row as its rename begins, in the
// order carried out, on the thread that runs the apply.
using CurrentRowCallback = std::function<void(int row)>;

// A plan made from the rows elsewhere (an undo's), with the identity each item's file must have:
// before an item's first rename the file at its old name is checked, and another file fails
// the row (NotTheFile). An identity that is unknown is not checked.
struct GivenPlan {
  RenamePlan plan;
  std::vector<FileIdentity> identities;  // by item
};
using PlanMaker = std::function<GivenPlan(PlanRequests requests)>;

struct ApplySettings {
  bool journal = false;       // write a journal before the first rename
  std::string journalFolder;  // where it goes; empty: DefaultJournalFolder()
  CurrentRowCallback onCurrentRow;
  PlanMaker makePlan;  // empty: the rows are planned against the disk as it is
  std::string undoes;  // the name of the journal this batch undoes, for its own journal
  // The path of that journal, marked undone when the batch has no row: every file is back at its
  // old name already, and the undo journals nothing that would tell.
  std::string undoesPath;
  // For tests: stop as a crash would, after this many renames, leaving list and journal as
  // they are then. Negative: never.
  long stopAfterRenames = -1;
};

// A row marked "X", and why. error is the system's errno for RenameFailed and LeftAtTemp, 0
// otherwise.
struct RowFailure {
  int row;
  RowVerdict verdict;
  int error;
  // LeftAtTemp: the temporary name the file is at; NotTheFile: the name another file holds.
  std::string name;
  // The row the verdict names: as in RowCheck, and for Blocked the row it waited for. 0 for none.
  int otherRow = 0;
};

struct ApplyOutcome {
  std::vector<RowFailure> failures;  // in row order
  std::string journalPath;           // the journal written; empty without one
  std::string journalError;          // set when no journal could be written: nothing renamed
  bool stopped = false;              // stopAfterRenames was reached
  bool cancelled = false;            // ApplyJob::Cancel stopped it before the end
  int renamed = 0;                   // the rows whose files got their new names
  // The files a cancel took back to their old names, so that none stayed at a temporary name.
  // When no file is left away from its old name, the journal is finished: nothing to undo.
  int rolledBack = 0;
  // The rows whose folder moved with a folder the apply renamed: the list holds the folders'
  // paths now, and this the paths they had, for a report of the paths as given.
  FormerFolders formerFolders;
};

// An apply that runs on a thread of its own while the list's thread goes on (a window that
// repaints and can cancel). Run plans, journals and renames, reading the list but never writing
// it; Finish then writes the outcome into the list. Between the two, nothing may change the
// list; reading it is safe. The progress calls and Cancel may come from any thread.
class ApplyJob {
 public:
  ApplyJob(const FileList& list, ApplySettings settings);
  ~ApplyJob();
  ApplyJob(const ApplyJob&) = delete;
  ApplyJob& operator=(const ApplyJob&) = delete;

  // The plan, the journal and the renames (ApplyNewNames). Call once.
  void Run();
  // After Run, for a list too long to mark at once: marks the rows of the next count items of
  // the plan and returns whether all are marked. Finish marks the rest.
  bool MarkSome(FileList& list, std::size_t count);
  // After Run: marks each row worked on; returns what happened.
  ApplyOutcome Finish(FileList& list);
  // Stops Run after the rename in progress. A cycle under way is finished, or rolled back when
  // that takes fewer renames, so that no file is left under a temporary name. The rows done stay
  // done; the rest keep their names, their marks and their state in the journal, which stays
  // unfinished unless no file is away from its old name.
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

  // The row whose rename began last; 1 until the plan is made.
  int CurrentRow() const { return currentRow_.load(std::memory_order_relaxed); }
  // Of those the plan moves, the rows that got their new names so far.
  int Renamed() const { return renamed_.load(std::memory_order_relaxed); }
  // The rows the plan moves; 0 until it is made.
  int Planned() const { return planned_.load(std::memory_order_relaxed); }

 private:
  class Executor;

  const FileList& list_;
  ApplySettings settings_;
  std::unique_ptr<RenamePlan> plan_;
  std::unique_ptr<Executor> executor_;
  ApplyOutcome outcome_;
  std::atomic<bool> cancel_{false};
  std::atomic<int> currentRow_{1};
  std::atomic<int> renamed_{0};
  std::atomic<int> planned_{0};
};

// Plans every in-use row (PlanRenames), writes the journal, then renames step by step, each
// rename refusing to replace anything. A row whose file got its new name: status emptied,
// disk name := new name. Any other: status "X", new name kept, disk name kept, or the
// temporary name when its file could not go back from one (LeftAtTemp). Every row of the list
// within a folder that got a new name (or was left at a temporary one) gets that folder's path in
// its own. Nothing is rolled back but a cycle that cannot close: its files go back to their old
// names, each row marked "X" as blocked, so that no file stays hidden under a temporary name
// while another holds its name.
ApplyOutcome ApplyNewNames(FileList& list, const ApplySettings& settings);

// The same without a journal; returns the number of rows marked "X".
int ApplyNewNames(FileList& list, const CurrentRowCallback& onCurrentRow = {});

}  // namespace varnel
