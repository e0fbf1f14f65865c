// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RenameTally.h"

namespace varnel {

// The flags are sized to RowCount so they can be indexed by row. Row 0 is never visited and stays
// false.
RenameTally::RenameTally(const FileList& list) : askedRows_(list.RowCount(), false) {
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row) || list.Cells(NewNameColumn, row) == list.Cells(DiskNameColumn, row))
      continue;
    askedRows_[row] = true;
    ++asked_;
  }
}

int RenameTally::Failed(const std::vector<RowFailure>& failures) const {
  int failed = 0;
  for (const RowFailure& failure : failures)
    if (failure.row < static_cast<int>(askedRows_.size()) && askedRows_[failure.row]) ++failed;
  return failed;
}

}  // namespace varnel
