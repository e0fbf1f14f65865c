// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a row is drawn in red or marked "X", in the window's words, with the row's current name
// and folder: the row's tooltip and its description for assistive tools. The check's verdicts
// stand for the rows as they were checked. An apply's failures are kept by the path each file
// had after it, so that a reason goes with its file when rows are moved or sorted, and no other
// file ever shows it.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/FileList.h"
#include "rename/Apply.h"
#include "rename/Check.h"
#include "rename/VerdictWords.h"

namespace varnel {

class RowReasons {
  Q_DECLARE_TR_FUNCTIONS(varnel::RowReasons)

 public:
  explicit RowReasons(const FileList& list);

  // The rows a check found failing, in row order, until the next check.
  void SetFailing(std::vector<RowCheck> failing);
  // The rows the apply just made marked "X"; the list holds the paths it left them at.
  void SetApplyFailures(const std::vector<RowFailure>& failures);
  // Whether the last check found the row failing.
  bool Failing(int row) const;
  // Whether the last check found any row failing.
  bool AnyFailing() const { return !failing_.empty(); }
  // For a row drawn red or marked "X": each reason on a line of its own, then its current name
  // and folder. Empty for every other row.
  QString Of(int row) const;

 private:
  struct ApplyFailure {
    std::uint64_t path;  // PathKey of the file after the apply
    RowVerdict verdict;
    int error;
    std::string name;         // as in RowFailure
    std::uint64_t otherPath;  // PathKey of the file of the row the verdict names; 0 for none
  };

  std::uint64_t PathKey(int row) const;
  const RowCheck* CheckOf(int row) const;
  const ApplyFailure* ApplyFailureOf(int row) const;
  // One verdict of row in words; otherRow is the row the verdict names, 0 for none.
  QString ReasonText(int row, RowVerdict verdict, int error, std::string_view name,
                     int otherRow) const;
  // A reason's words in the language in use, filled in.
  static QString Words(const RowReason& reason, std::string_view name, std::string_view newName);
  // The row whose file is at the path of key now, found when a tooltip asks, since rows move
  // after an apply; 0 for none.
  int RowWithPath(std::uint64_t key) const;

  const FileList& list_;
  std::vector<RowCheck> failing_;          // by row
  std::vector<ApplyFailure> applyFailed_;  // by path
};

}  // namespace varnel
