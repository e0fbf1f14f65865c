#pragma once
// Before an apply: which in-use rows it would not carry out, and why. The check and the apply
// plan through the same call, so they reach the same verdict on every row whose file nothing
// else touches in between.

#include <vector>

#include "FileList.h"
#include "Plan.h"

namespace varnel {

// A row the apply would mark "X", and why.
struct RowCheck {
  int row;
  RowVerdict verdict;
};

struct NameCheck {
  int inUse = 0;                  // rows the apply would work on
  std::vector<RowCheck> failing;  // in row order
};

// Plans every in-use row of list against the disk as it is now (DiskProbe: a folder that many
// rows share is listed once).
RenamePlan PlanOnDisk(const FileList& list);

// Every in-use row of list that an apply now would mark "X". Reads the disk, changes nothing.
NameCheck CheckNewNames(const FileList& list);

}  // namespace varnel
