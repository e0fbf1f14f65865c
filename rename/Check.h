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

// Every in-use row of list, in row order, as the planner takes them.
std::vector<RenameRequest> ReadRequests(const FileList& list);

// Plans the requests against the disk as it is now (DiskProbe: a folder that many rows share is
// listed once).
RenamePlan PlanOnDisk(std::vector<RenameRequest> requests);

// Every in-use row of list that an apply now would mark "X". Reads the disk, changes nothing.
NameCheck CheckNewNames(const FileList& list);

// The same for requests read from a list before (ReadRequests), on any thread.
NameCheck CheckNewNames(std::vector<RenameRequest> requests);

}  // namespace varnel
