// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/VerdictWords.h"

#include <array>
#include <system_error>

#include "rename/NewNameCheck.h"
#include "rename/RenameError.h"

namespace varnel {
namespace {

using F = ReasonFill;

// In the order of Reason.
constexpr std::array<ReasonWords, kReasonCount> kReasons{{
    {"이미 있음: 다른 파일이 이 이름을 가짐", "exists: another file has this name", F::Nothing},
    {"이미 있음: %1행의 파일이 이 이름을 비우지 못함",
     "exists: the file of row %1 cannot give up this name", F::Row},
    {"이미 있음: 그 자리의 파일이 옮겨지지 못함", "exists: the file there cannot move away",
     F::Nothing},
    {"중복: %1행과 새 이름이 같음", "twice: row %1 has the same new name", F::Row},
    {"중복: 앞의 행과 새 이름이 같음", "twice: an earlier row has the same new name", F::Nothing},
    {"중복: %1행이 같은 파일의 이름을 바꿈", "twice: row %1 renames the same file", F::Row},
    {"중복: 앞의 행이 같은 파일의 이름을 바꿈", "twice: an earlier row renames the same file",
     F::Nothing},
    {"파일 없음", "no such file", F::Nothing},
    {"%1 포함 불가", "would hold %1", F::Separator},
    {"\"%1\"은(는) 폴더를 가리키는 이름", "\"%1\" names a folder, not a file", F::NewName},
    {"이름이 너무 김", "name too long", F::Nothing},
    {"Windows가 그대로 두지 않는 이름", "a name Windows does not keep", F::Nothing},
    {"권한 없음", "permission denied", F::Nothing},
    {"%1: 이 작업이 바꾼 파일이 아님", "%1 is not the file this batch renamed", F::Name},
    {"%1에 남음: 원래 이름을 다른 파일이 차지함", "left at %1: its old name was taken", F::Name},
    {"%1에 남음: %2", "left at %1: %2", F::NameAndSystem},
    {"%1", "%1", F::System},
}};

// In the order of VerdictGroup.
constexpr std::array<GroupWords, kVerdictGroupCount> kGroups{{
    {"이미 있음 %1", "%1 exists", "%1 exist"},
    {"중복 %1", "%1 twice", "%1 twice"},
    {"쓸 수 없는 이름 %1", "%1 refused", "%1 refused"},
    {"파일 없음 %1", "%1 gone", "%1 gone"},
}};

}  // namespace

// The row for a reason is found by the enum's value, so kReasons must list its sentences in
// Reason's order; its size, kReasonCount, comes from SystemSays being the last reason.
const ReasonWords& WordsOf(Reason reason) { return kReasons[static_cast<std::size_t>(reason)]; }

// Like the reasons, kGroups is indexed by the group's value and must follow VerdictGroup's order.
const GroupWords& WordsOf(VerdictGroup group) { return kGroups[static_cast<std::size_t>(group)]; }

std::string SystemWords(int error) {
  std::string text = std::generic_category().message(error);
  // Only a first ASCII capital is lowered (adding 32 maps 'A'..'Z' onto 'a'..'z'), so "Permission
  // denied" becomes "permission denied"; an empty text is returned as it is.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

Reason SystemReason(int error) {
  // The errno is classed by KindOfRenameError, the same classing the command line and the window
  // share, so ENOTEMPTY also reads as TakenOutside and EPERM as Denied.
  switch (KindOfRenameError(error)) {
    case RenameErrorKind::Exists:
      return Reason::TakenOutside;
    case RenameErrorKind::NoFile:
      return Reason::NoFile;
    case RenameErrorKind::Denied:
      return Reason::Denied;
    case RenameErrorKind::TooLong:
      return Reason::TooLong;
    case RenameErrorKind::Other:
      break;
  }
  // RenameErrorKind::Other leaves the switch, and SystemSays then words the errno by SystemWords
  // alone.
  return Reason::SystemSays;
}

RowReason ReasonOf(RowVerdict verdict, int error, std::string_view newName, int otherRow) {
  switch (verdict) {
    case RowVerdict::TargetTaken:
    case RowVerdict::Blocked:
      // With a row named, both verdicts blame that row's file; without one, TargetTaken blames a
      // file outside the batch and Blocked a file at the target that cannot move.
      if (otherRow > 0) return {Reason::TakenByRow, otherRow};
      return {verdict == RowVerdict::TargetTaken ? Reason::TakenOutside : Reason::TakenThere};
    case RowVerdict::DuplicateTarget:
      return otherRow > 0 ? RowReason{Reason::SameNameAsRow, otherRow}
                          : RowReason{Reason::SameNameEarlier};
    case RowVerdict::SameFileTwice:
      return otherRow > 0 ? RowReason{Reason::SameFileAsRow, otherRow}
                          : RowReason{Reason::SameFileEarlier};
    case RowVerdict::RefusedName: {
      // The first separator found fills %1, so a new name "a/b" gives HoldsSeparator with '/'; a
      // refused name holding none is worded as "." or "..".
      const std::size_t at = newName.find_first_of(NewNameSeparators());
      if (at != std::string_view::npos) return {Reason::HoldsSeparator, 0, newName[at]};
      return {Reason::NamesFolder};
    }
    case RowVerdict::NameTooLong:
      return {Reason::TooLong};
    case RowVerdict::WindowsName:
      return {Reason::WindowsName};
    case RowVerdict::NotTheFile:
      return {Reason::NotTheFile};
    case RowVerdict::LeftAtTemp:
      // An Exists-class errno gets its own sentence with no system words; any other errno is kept
      // so that %2 can word it.
      if (KindOfRenameError(error) == RenameErrorKind::Exists) return {Reason::LeftOldNameTaken};
      return {Reason::LeftAt, 0, 0, error};
    case RowVerdict::RenameFailed:
      // The errno travels with the reason, so LeftAt, SystemSays and the sentences of the other
      // errno classes can be filled from it.
      return {SystemReason(error), 0, 0, error};
    // These verdicts are not failures the caller should pass; they fall through to NoFile.
    case RowVerdict::NoFile:
    case RowVerdict::Goes:
    case RowVerdict::KeepsName:
      break;
  }
  return {Reason::NoFile};
}

VerdictGroup GroupOf(RowVerdict verdict, int error) {
  switch (verdict) {
    case RowVerdict::DuplicateTarget:
    case RowVerdict::SameFileTwice:
      return VerdictGroup::Twice;
    case RowVerdict::RefusedName:
    case RowVerdict::NameTooLong:
    case RowVerdict::WindowsName:
      return VerdictGroup::Refused;
    case RowVerdict::NoFile:
      return VerdictGroup::Gone;
    case RowVerdict::RenameFailed:
      // A failed rename is grouped by its errno: a taken name counts as Exists, a missing file as
      // Gone, and anything else, a denial or a name too long included, as Refused.
      switch (KindOfRenameError(error)) {
        case RenameErrorKind::Exists:
          return VerdictGroup::Exists;
        case RenameErrorKind::NoFile:
          return VerdictGroup::Gone;
        default:
          return VerdictGroup::Refused;
      }
    // TargetTaken, Blocked, NotTheFile, LeftAtTemp and any verdict not named above are all counted
    // under Exists.
    default:
      return VerdictGroup::Exists;
  }
}

}  // namespace varnel
