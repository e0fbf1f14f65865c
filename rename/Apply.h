#pragma once
// The apply sweep: gives every in-use row's file its new name in its own folder.

#include <functional>

#include "FileList.h"

namespace varnel {

// Called with row 1 before the sweep, then with each in-use row before its rename,
// so that a window can move its current cell there and repaint.
using CurrentRowCallback = std::function<void(int row)>;

// Renames folder + disk name to folder + new name for every in-use row, top to bottom.
// Success: status emptied, disk name := new name. Failure: status "X", nothing else changed.
// Nothing is rolled back. Returns the number of rows that failed.
int ApplyNewNames(FileList& list, const CurrentRowCallback& onCurrentRow = {});

}  // namespace varnel
