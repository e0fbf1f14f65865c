// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a row would not be, or was not, renamed, in the few words varnel-cli prints after it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rename/Apply.h"
#include "rename/Check.h"
#include "filelist/FileList.h"

namespace varnel {

// The reasons of the rows that fail, or failed: a row that goes has none, so a million rows
// that all go cost nothing here.
class ReasonsByRow {
 public:
  // Each pair is a row and its reason, at most one a row, in any order.
  explicit ReasonsByRow(std::vector<std::pair<int, std::string>> reasons);
  // The reason of row; empty for a row that goes, or went.
  std::string_view Of(int row) const;

 private:
  std::vector<std::pair<int, std::string>> reasons_;  // by row
};

// The reason for a failing verdict in English, as rename/VerdictWords.h words it and the window's
// English tooltip reads ("exists: another file has this name", "no such file", "permission
// denied", "name too long", ...). name: as in RowFailure; newName: the row's new name; otherRow:
// the row the verdict names, 0 for none.
std::string FailureReason(RowVerdict verdict, int error, std::string_view name = {},
                          std::string_view newName = {}, int otherRow = 0);

// The reasons of the rows of list a check found failing.
ReasonsByRow ReasonsOf(const NameCheck& check, const FileList& list);

// The reasons of the rows of list an apply marked "X".
ReasonsByRow ReasonsOf(const std::vector<RowFailure>& failures, const FileList& list);

}  // namespace varnel
