#include "app/RowReasons.h"

#include <algorithm>
#include <functional>
#include <system_error>

#include "app/NameText.h"
#include "rename/NewNameCheck.h"
#include "rename/RenameError.h"

namespace varnel {

RowReasons::RowReasons(const FileList& list) : list_(list) {}

void RowReasons::SetFailing(std::vector<RowCheck> failing) { failing_ = std::move(failing); }

void RowReasons::SetApplyFailures(const std::vector<RowFailure>& failures) {
  applyFailed_.clear();
  applyFailed_.reserve(failures.size());
  for (const RowFailure& failure : failures)
    applyFailed_.push_back({PathKey(failure.row), failure.verdict, failure.error, failure.name,
                            failure.otherRow > 0 ? PathKey(failure.otherRow) : 0});
  std::sort(applyFailed_.begin(), applyFailed_.end(),
            [](const ApplyFailure& a, const ApplyFailure& b) { return a.path < b.path; });
}

bool RowReasons::Failing(int row) const { return CheckOf(row) != nullptr; }

QString RowReasons::Of(int row) const {
  if (row < 1 || row >= list_.RowCount()) return {};
  QStringList lines;
  if (!list_.Cells(StatusColumn, row).empty()) {
    const ApplyFailure* failure = ApplyFailureOf(row);
    lines << (failure ? tr("X: %1").arg(Reason(row, failure->verdict, failure->error, failure->name,
                                               RowWithPath(failure->otherPath)))
                      : tr("X: 마지막 적용 때 이 자리에 있던 파일의 표시"));
  }
  if (const RowCheck* check = CheckOf(row)) {
    const QString reason = Reason(row, check->verdict, check->error, {}, check->otherRow);
    // After an apply a row mostly fails again for the same reason: once is enough.
    if (lines.isEmpty() || lines.first() != tr("X: %1").arg(reason)) lines << reason;
  }
  if (lines.isEmpty()) return {};
  lines << tr("현재 이름: %1").arg(NameToDisplay(list_.Cells(DiskNameColumn, row)))
        << tr("폴더: %1").arg(NameToDisplay(list_.Cells(FolderColumn, row)));
  return lines.join(QLatin1Char('\n'));
}

std::uint64_t RowReasons::PathKey(int row) const {
  const std::hash<std::string_view> hash;
  const std::uint64_t folder = hash(list_.Cells(FolderColumn, row));
  return folder ^ (hash(list_.Cells(DiskNameColumn, row)) + 0x9e3779b97f4a7c15ULL + (folder << 6) +
                   (folder >> 2));
}

const RowCheck* RowReasons::CheckOf(int row) const {
  const auto found = std::lower_bound(failing_.begin(), failing_.end(), row,
                                      [](const RowCheck& check, int r) { return check.row < r; });
  return found != failing_.end() && found->row == row ? &*found : nullptr;
}

const RowReasons::ApplyFailure* RowReasons::ApplyFailureOf(int row) const {
  if (applyFailed_.empty()) return nullptr;
  const std::uint64_t key = PathKey(row);
  const auto found = std::lower_bound(
      applyFailed_.begin(), applyFailed_.end(), key,
      [](const ApplyFailure& failure, std::uint64_t k) { return failure.path < k; });
  return found != applyFailed_.end() && found->path == key ? &*found : nullptr;
}

int RowReasons::RowWithPath(std::uint64_t key) const {
  if (key == 0) return 0;
  for (int other = 1; other < list_.RowCount(); ++other)
    if (list_.InUse(other) && PathKey(other) == key) return other;
  return 0;
}

QString RowReasons::Reason(int row, RowVerdict verdict, int error, std::string_view name,
                           int otherRow) const {
  const std::string_view newName = list_.Cells(NewNameColumn, row);
  switch (verdict) {
    case RowVerdict::TargetTaken:
    case RowVerdict::Blocked:
      if (otherRow > 0) return tr("이미 있음: %1행의 파일이 이 이름을 비우지 못함").arg(otherRow);
      return verdict == RowVerdict::TargetTaken ? tr("이미 있음: 다른 파일이 이 이름을 가짐")
                                                : tr("이미 있음: 그 자리의 파일이 옮겨지지 못함");
    case RowVerdict::DuplicateTarget:
      if (otherRow > 0) return tr("중복: %1행과 새 이름이 같음").arg(otherRow);
      return tr("중복: 앞의 행과 새 이름이 같음");
    case RowVerdict::SameFileTwice:
      if (otherRow > 0) return tr("중복: %1행이 같은 파일의 이름을 바꿈").arg(otherRow);
      return tr("중복: 앞의 행이 같은 파일의 이름을 바꿈");
    case RowVerdict::NoFile:
      return tr("파일 없음");
    case RowVerdict::RefusedName: {
      const std::string_view separators = NewNameSeparators();
      const std::size_t at = newName.find_first_of(separators);
      if (at != std::string_view::npos) return tr("%1 포함 불가").arg(QLatin1Char(newName[at]));
      return tr("\"%1\"은(는) 폴더를 가리키는 이름").arg(NameToDisplay(newName));
    }
    case RowVerdict::NameTooLong:
      return tr("이름이 너무 김");
    case RowVerdict::WindowsName:
      return tr("Windows가 그대로 두지 않는 이름");
    case RowVerdict::RenameFailed:
      return ErrorText(error);
    case RowVerdict::NotTheFile:
      return tr("%1: 이 작업이 바꾼 파일이 아님").arg(NameToDisplay(name));
    case RowVerdict::LeftAtTemp:
      if (KindOfRenameError(error) == RenameErrorKind::Exists)
        return tr("%1에 남음: 원래 이름을 다른 파일이 차지함").arg(NameToDisplay(name));
      return tr("%1에 남음: %2").arg(NameToDisplay(name), ErrorText(error));
    case RowVerdict::Goes:
    case RowVerdict::KeepsName:
      break;
  }
  return {};
}

QString RowReasons::ErrorText(int error) {
  switch (KindOfRenameError(error)) {
    case RenameErrorKind::Exists:
      return tr("이미 있음: 다른 파일이 이 이름을 가짐");
    case RenameErrorKind::NoFile:
      return tr("파일 없음");
    case RenameErrorKind::Denied:
      return tr("권한 없음");
    case RenameErrorKind::TooLong:
      return tr("이름이 너무 김");
    case RenameErrorKind::Other:
      break;
  }
  // The system's own words, in the language it speaks.
  return QString::fromLocal8Bit(std::generic_category().message(error));
}

}  // namespace varnel
