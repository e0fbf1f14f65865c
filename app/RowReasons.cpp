// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RowReasons.h"

#include <algorithm>
#include <functional>

#include "app/NameText.h"
#include "app/VerdictTranslator.h"

namespace varnel {

RowReasons::RowReasons(const FileList& list) : list_(list) {}

void RowReasons::SetFailing(std::vector<RowCheck> failing) { failing_ = std::move(failing); }

void RowReasons::SetApplyFailures(const std::vector<RowFailure>& failures) {
  applyFailed_.clear();
  applyFailed_.reserve(failures.size());
  for (const RowFailure& failure : failures)
    applyFailed_.push_back({PathKey(failure.row), failure.verdict, failure.error, failure.name,
                            failure.otherRow > 0 ? PathKey(failure.otherRow) : 0});
  // The failures are sorted by key so that ApplyFailureOf can find a row's failure with
  // lower_bound.
  std::sort(applyFailed_.begin(), applyFailed_.end(),
            [](const ApplyFailure& a, const ApplyFailure& b) { return a.path < b.path; });
}

bool RowReasons::Failing(int row) const { return CheckOf(row) != nullptr; }

QString RowReasons::Of(int row) const {
  if (row < 1 || row >= list_.RowCount()) return {};
  QStringList lines;
  // A non-empty status cell marks the row "X". When no failure is stored under its path, the
  // general text is shown instead.
  if (!list_.Cells(StatusColumn, row).empty()) {
    const ApplyFailure* failure = ApplyFailureOf(row);
    lines << (failure ? tr("X: %1").arg(ReasonText(row, failure->verdict, failure->error,
                                                   failure->name, RowWithPath(failure->otherPath)))
                      : tr("X: 마지막 적용 때 이 자리에 있던 파일의 표시"));
  }
  if (const RowCheck* check = CheckOf(row)) {
    const QString reason = ReasonText(row, check->verdict, check->error, {}, check->otherRow);
    // After an apply a row mostly fails again for the same reason: once is enough.
    if (lines.isEmpty() || lines.first() != tr("X: %1").arg(reason)) lines << reason;
  }
  if (lines.isEmpty()) return {};
  // The name and folder are added only under at least one reason, so every other row returns
  // empty.
  lines << tr("현재 이름: %1").arg(NameToDisplay(list_.Cells(DiskNameColumn, row)))
        << tr("폴더: %1").arg(NameToDisplay(list_.Cells(FolderColumn, row)));
  return lines.join(QLatin1Char('\n'));
}

std::uint64_t RowReasons::PathKey(int row) const {
  const std::hash<std::string_view> hash;
  const std::uint64_t folder = hash(list_.Cells(FolderColumn, row));
  // The folder's hash is mixed into the name's hash, so the key depends on both the folder and the
  // disk name.
  return folder ^ (hash(list_.Cells(DiskNameColumn, row)) + 0x9e3779b97f4a7c15ULL + (folder << 6) +
                   (folder >> 2));
}

const RowCheck* RowReasons::CheckOf(int row) const {
  // lower_bound relies on failing_ being sorted by row, as SetFailing's contract states.
  const auto found = std::lower_bound(failing_.begin(), failing_.end(), row,
                                      [](const RowCheck& check, int r) { return check.row < r; });
  return found != failing_.end() && found->row == row ? &*found : nullptr;
}

const RowReasons::ApplyFailure* RowReasons::ApplyFailureOf(int row) const {
  // Returning early here skips hashing the row's cells for every tooltip when no apply has failed.
  if (applyFailed_.empty()) return nullptr;
  const std::uint64_t key = PathKey(row);
  const auto found = std::lower_bound(
      applyFailed_.begin(), applyFailed_.end(), key,
      [](const ApplyFailure& failure, std::uint64_t k) { return failure.path < k; });
  return found != applyFailed_.end() && found->path == key ? &*found : nullptr;
}

int RowReasons::RowWithPath(std::uint64_t key) const {
  if (key == 0) return 0;
  // This scans every in-use row on each call. It runs only when a reason's text is built.
  for (int other = 1; other < list_.RowCount(); ++other)
    if (list_.InUse(other) && PathKey(other) == key) return other;
  return 0;
}

QString RowReasons::ReasonText(int row, RowVerdict verdict, int error, std::string_view name,
                               int otherRow) const {
  // The new name is read from the list as it is now, not as it was when checked.
  const std::string_view newName = list_.Cells(NewNameColumn, row);
  return Words(ReasonOf(verdict, error, newName, otherRow), name, newName);
}

QString RowReasons::Words(const RowReason& reason, std::string_view name,
                          std::string_view newName) {
  const ReasonWords& words = WordsOf(reason.reason);
  const QString text = VerdictText(words.korean);
  switch (words.fill) {
    case ReasonFill::Nothing:
      break;
    case ReasonFill::Row:
      return text.arg(reason.row);
    case ReasonFill::Separator:
      return text.arg(QLatin1Char(reason.separator));
    case ReasonFill::NewName:
      return text.arg(NameToDisplay(newName));
    case ReasonFill::Name:
      return text.arg(NameToDisplay(name));
    case ReasonFill::System:
      // The system's own words, in the language it speaks.
      return text.arg(QString::fromLocal8Bit(SystemWords(reason.error)));
    case ReasonFill::NameAndSystem:
      // The second placeholder is filled with the words of the system reason for the same error,
      // built with row 0 and separator 0.
      return text.arg(NameToDisplay(name),
                      Words({SystemReason(reason.error), 0, 0, reason.error}, name, newName));
  }
  return text;
}

}  // namespace varnel
