#include "cli/FailureReason.h"

#include <algorithm>
#include <cstring>

#include "cli/TerminalText.h"
#include "rename/NewNameCheck.h"
#include "rename/RenameError.h"

namespace varnel {
namespace {

std::string SystemReason(int error) {
  switch (KindOfRenameError(error)) {
    case RenameErrorKind::Exists:
      return "exists: another file has this name";
    case RenameErrorKind::NoFile:
      return "no such file";
    case RenameErrorKind::Denied:
      return "permission denied";
    case RenameErrorKind::TooLong:
      return "name too long";
    case RenameErrorKind::Other:
      break;
  }
  // The system's own words, in small letters like the rest of the line.
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

std::string RefusedNameReason(std::string_view newName) {
  const std::size_t at = newName.find_first_of(NewNameSeparators());
  if (at != std::string_view::npos) return "would hold " + std::string(1, newName[at]);
  return '"' + ShownName(newName) + "\" names a folder, not a file";
}

}  // namespace

// The words of the window's tooltips in English, so that a row reads the same in both.
std::string FailureReason(RowVerdict verdict, int error, std::string_view name,
                          std::string_view newName, int otherRow) {
  const std::string row = std::to_string(otherRow);
  switch (verdict) {
    case RowVerdict::TargetTaken:
    case RowVerdict::Blocked:
      if (otherRow > 0) return "exists: the file of row " + row + " cannot give up this name";
      return verdict == RowVerdict::TargetTaken ? "exists: another file has this name"
                                                : "exists: the file there cannot move away";
    case RowVerdict::DuplicateTarget:
      if (otherRow > 0) return "twice: row " + row + " has the same new name";
      return "twice: an earlier row has the same new name";
    case RowVerdict::SameFileTwice:
      if (otherRow > 0) return "twice: row " + row + " renames the same file";
      return "twice: an earlier row renames the same file";
    case RowVerdict::NoFile:
      return "no such file";
    case RowVerdict::RefusedName:
      return RefusedNameReason(newName);
    case RowVerdict::NameTooLong:
      return "name too long";
    case RowVerdict::WindowsName:
      return "a name Windows does not keep";
    case RowVerdict::RenameFailed:
      return SystemReason(error);
    case RowVerdict::NotTheFile:
      return ShownName(name) + " is not the file this batch renamed";
    case RowVerdict::LeftAtTemp:
      return "left at " + ShownName(name) + ": " +
             (KindOfRenameError(error) == RenameErrorKind::Exists ? "its old name was taken"
                                                                  : SystemReason(error));
    case RowVerdict::Goes:
    case RowVerdict::KeepsName:
      break;
  }
  return {};
}

ReasonsByRow::ReasonsByRow(std::vector<std::pair<int, std::string>> reasons)
    : reasons_(std::move(reasons)) {
  std::sort(reasons_.begin(), reasons_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string_view ReasonsByRow::Of(int row) const {
  const auto found = std::lower_bound(reasons_.begin(), reasons_.end(), row,
                                      [](const auto& reason, int r) { return reason.first < r; });
  return found != reasons_.end() && found->first == row ? std::string_view(found->second)
                                                        : std::string_view();
}

ReasonsByRow ReasonsOf(const NameCheck& check, const FileList& list) {
  std::vector<std::pair<int, std::string>> reasons;
  reasons.reserve(check.failing.size());
  for (const RowCheck& row : check.failing)
    reasons.emplace_back(row.row, FailureReason(row.verdict, row.error, {},
                                                list.Cells(NewNameColumn, row.row), row.otherRow));
  return ReasonsByRow(std::move(reasons));
}

ReasonsByRow ReasonsOf(const std::vector<RowFailure>& failures, const FileList& list) {
  std::vector<std::pair<int, std::string>> reasons;
  reasons.reserve(failures.size());
  for (const RowFailure& row : failures)
    reasons.emplace_back(row.row, FailureReason(row.verdict, row.error, row.name,
                                                list.Cells(NewNameColumn, row.row), row.otherRow));
  return ReasonsByRow(std::move(reasons));
}

}  // namespace varnel
