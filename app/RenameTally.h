// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an apply did to the rows whose names it was to change. A row whose new name is its
// current name is no rename: it is neither counted as one nor told as a failed one.

#include <vector>

#include "filelist/FileList.h"
#include "rename/Apply.h"

namespace varnel {

class RenameTally {
 public:
  // Taken before the apply: the in-use rows of list whose new name is not their current name.
  explicit RenameTally(const FileList& list);

  // How many rows the apply was to rename.
  int Asked() const { return asked_; }
  // How many of them failures holds.
  int Failed(const std::vector<RowFailure>& failures) const;

 private:
  std::vector<bool> askedRows_;  // by list row
  int asked_ = 0;
};

}  // namespace varnel
