// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Before an apply: which in-use rows it would not carry out, and why. The check and the apply
// plan through the same call (PlanOnDisk.h), so they reach the same verdict on every row whose
// file nothing else touches in between.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/FileList.h"
#include "rename/Plan.h"

namespace varnel {

// A row the apply would mark "X", and why.
struct RowCheck {
  int row;
  RowVerdict verdict;
  int error = 0;     // the errno for RenameFailed: the folder refuses every rename
  int otherRow = 0;  // the row the verdict names (RenamePlan::ItemDependedOn), 0 for none
};

struct NameCheck {
  int inUse = 0;                  // rows the apply would work on
  std::vector<RowCheck> failing;  // in row order
  bool stopped = false;           // asked to stop midway: the rest says nothing
};

// The in-use rows of a list, to be checked on another thread while the list changes. The rows
// view the list's names, pinned (FileList::PinNames) so that they stay as they were; each folder
// is copied once, as the list may drop its folders. The snapshot is made and ends on the list's
// thread, which also lets the pin go; in between any one thread may check it.
class RowSnapshot {
 public:
  explicit RowSnapshot(FileList& list);

  // The rows as the planner takes them, viewing the pinned names and this snapshot's folders,
  // which must outlive them; once.
  PlanRequests TakeRequests();

 private:
  NamePin pin_;
  std::deque<std::string> folders_;  // copies that never move: the requests view them
  PlanRequests requests_;
};

// The rows of a plan that the apply would mark "X", or that the plan stopped.
NameCheck CheckPlan(const RenamePlan& plan);

// Every in-use row of list that an apply now would mark "X". Reads the disk, changes nothing.
NameCheck CheckNewNames(const FileList& list);

// The same for the rows of a snapshot, on any thread; the snapshot's rows are used up. Told to
// stop, it returns early, marked stopped.
NameCheck CheckNewNames(RowSnapshot& snapshot, StopToken stop = {});

}  // namespace varnel
