#pragma once
// The apply: gives every in-use row's file its new name in its own folder, finishing chains
// and cycles, and journals the batch first so that it can be undone.

#include <functional>
#include <string>
#include <vector>

#include "FileList.h"
#include "Plan.h"

namespace varnel {

// Called with row 1 before the plan is made, then with each row as its rename begins, in the
// order carried out, so that a window can move its current cell there and repaint.
using CurrentRowCallback = std::function<void(int row)>;

struct ApplySettings {
  bool journal = false;       // write a journal before the first rename
  std::string journalFolder;  // where it goes; empty: DefaultJournalFolder()
  CurrentRowCallback onCurrentRow;
  // For tests: stop as a crash would, after this many renames, leaving list and journal as
  // they are then. Negative: never.
  long stopAfterRenames = -1;
};

// A row marked "X", and why. error is the system's errno for RenameFailed, 0 otherwise.
struct RowFailure {
  int row;
  RowVerdict verdict;
  int error;
};

struct ApplyOutcome {
  std::vector<RowFailure> failures;  // in row order
  std::string journalPath;           // the journal written; empty without one
  std::string journalError;          // set when no journal could be written: nothing renamed
  bool stopped = false;              // stopAfterRenames was reached
};

// Plans every in-use row (PlanRenames), writes the journal, then renames step by step, each
// rename refusing to replace anything. A row whose file got its new name: status emptied,
// disk name := new name. Any other: status "X", new name kept, disk name kept, or the
// temporary name when its file could not go back from one. Nothing is rolled back.
ApplyOutcome ApplyNewNames(FileList& list, const ApplySettings& settings);

// The same without a journal; returns the number of rows marked "X".
int ApplyNewNames(FileList& list, const CurrentRowCallback& onCurrentRow = {});

}  // namespace varnel
