// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From the list to a plan against the disk as it is now: the glue that the check and the apply
// both plan through, so that they reach the same verdict on every row.

#include <cstddef>

#include "filelist/FileList.h"
#include "rename/Plan.h"

namespace varnel {

class DiskProbe;

// How many rows of list are in use: the planner's requests are sized by it exactly.
std::size_t CountInUse(const FileList& list);

// Every in-use row of list, in row order, as the planner takes them, viewing the list's names.
PlanRequests ReadRequests(const FileList& list);

// Plans the items against the disk as it is now (DiskProbe: a folder that many rows share is
// listed once). Told to stop, it returns early, marked stopped.
RenamePlan PlanOnDisk(PlanRequests requests, StopToken stop = {});

// The same with a probe made of these items already (DiskProbe views them).
RenamePlan PlanOnDisk(PlanRequests requests, DiskProbe& probe, StopToken stop = {});

}  // namespace varnel
