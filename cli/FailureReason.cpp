#include "cli/FailureReason.h"

#include <algorithm>
#include <cstring>

#include "cli/TerminalText.h"
#include "rename/RenameError.h"

namespace varnel {
namespace {

std::string SystemReason(int error) {
  switch (KindOfRenameError(error)) {
    case RenameErrorKind::Exists:
      return "exists";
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

}  // namespace

std::string FailureReason(RowVerdict verdict, int error, std::string_view name) {
  switch (verdict) {
    case RowVerdict::TargetTaken:
      return "exists";
    case RowVerdict::Blocked:
      return "exists: the file there did not move";
    case RowVerdict::DuplicateTarget:
      return "an earlier row takes this name";
    case RowVerdict::SameFileTwice:
      return "an earlier row renames this file";
    case RowVerdict::NoFile:
      return "no such file";
    case RowVerdict::RefusedName:
      return "not in its folder";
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

RowReasons::RowReasons(std::vector<std::pair<int, std::string>> reasons)
    : reasons_(std::move(reasons)) {
  std::sort(reasons_.begin(), reasons_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string_view RowReasons::Of(int row) const {
  const auto found = std::lower_bound(reasons_.begin(), reasons_.end(), row,
                                      [](const auto& reason, int r) { return reason.first < r; });
  return found != reasons_.end() && found->first == row ? std::string_view(found->second)
                                                        : std::string_view();
}

RowReasons ReasonsOf(const NameCheck& check) {
  std::vector<std::pair<int, std::string>> reasons;
  reasons.reserve(check.failing.size());
  for (const RowCheck& row : check.failing)
    reasons.emplace_back(row.row, FailureReason(row.verdict, row.error));
  return RowReasons(std::move(reasons));
}

RowReasons ReasonsOf(const std::vector<RowFailure>& failures) {
  std::vector<std::pair<int, std::string>> reasons;
  reasons.reserve(failures.size());
  for (const RowFailure& row : failures)
    reasons.emplace_back(row.row, FailureReason(row.verdict, row.error, row.name));
  return RowReasons(std::move(reasons));
}

}  // namespace varnel
