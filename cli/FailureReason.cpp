// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FailureReason.h"

#include <algorithm>

#include "cli/TerminalText.h"
#include "rename/VerdictWords.h"

namespace varnel {
namespace {

// Puts what into text in place of marker.
void Put(std::string& text, std::string_view marker, std::string_view what) {
  // Replaces only the first occurrence of marker, and leaves text unchanged when the marker is
  // absent.
  const std::size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), what);
}

std::string Words(const RowReason& reason, std::string_view name, std::string_view newName) {
  // WordsOf gives the English template and its fill kind. The fill kind says which single detail
  // replaces %1, or, for NameAndSystem, what replaces %2 and %1.
  const ReasonWords& words = WordsOf(reason.reason);
  std::string text = words.english;
  switch (words.fill) {
    case ReasonFill::Nothing:
      break;
    case ReasonFill::Row:
      Put(text, "%1", std::to_string(reason.row));
      break;
    case ReasonFill::Separator:
      Put(text, "%1", std::string(1, reason.separator));
      break;
    case ReasonFill::NewName:
      Put(text, "%1", ShownName(newName));
      break;
    case ReasonFill::Name:
      Put(text, "%1", ShownName(name));
      break;
    case ReasonFill::System:
      Put(text, "%1", SystemWords(reason.error));
      break;
    case ReasonFill::NameAndSystem:
      // %2 first, so that a name holding "%2" stays as it is.
      Put(text, "%2", Words({SystemReason(reason.error), 0, 0, reason.error}, name, newName));
      Put(text, "%1", ShownName(name));
      break;
  }
  return text;
}

}  // namespace

std::string FailureReason(RowVerdict verdict, int error, std::string_view name,
                          std::string_view newName, int otherRow) {
  // ReasonOf picks the reason and its details from the verdict, the error, the new name and the
  // other row; Words then fills the template.
  return Words(ReasonOf(verdict, error, newName, otherRow), name, newName);
}

ReasonsByRow::ReasonsByRow(std::vector<std::pair<int, std::string>> reasons)
    : reasons_(std::move(reasons)) {
  // Sorting by row lets Of find a row by binary search instead of scanning every pair.
  std::sort(reasons_.begin(), reasons_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string_view ReasonsByRow::Of(int row) const {
  // lower_bound finds the first pair whose row is not below row, and it counts only on an exact
  // match. With rows {2, 5}, a lookup of row 3 lands on 5 and gives empty.
  const auto found = std::lower_bound(reasons_.begin(), reasons_.end(), row,
                                      [](const auto& reason, int r) { return reason.first < r; });
  return found != reasons_.end() && found->first == row ? std::string_view(found->second)
                                                        : std::string_view();
}

ReasonsByRow ReasonsOf(const NameCheck& check, const FileList& list) {
  std::vector<std::pair<int, std::string>> reasons;
  reasons.reserve(check.failing.size());
  // A check has no old name to report, so name is passed empty. Only the new name from
  // NewNameColumn and the other row can fill the reason.
  for (const RowCheck& row : check.failing)
    reasons.emplace_back(row.row, FailureReason(row.verdict, row.error, {},
                                                list.Cells(NewNameColumn, row.row), row.otherRow));
  return ReasonsByRow(std::move(reasons));
}

ReasonsByRow ReasonsOf(const std::vector<RowFailure>& failures, const FileList& list) {
  std::vector<std::pair<int, std::string>> reasons;
  reasons.reserve(failures.size());
  // An apply failure carries the name the row had, so a reason that shows the name has it to show.
  for (const RowFailure& row : failures)
    reasons.emplace_back(row.row, FailureReason(row.verdict, row.error, row.name,
                                                list.Cells(NewNameColumn, row.row), row.otherRow));
  return ReasonsByRow(std::move(reasons));
}

}  // namespace varnel
