// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where a row's failure is worded: each reason's sentence and each group's short
// word, in the window's own Korean and in English. varnel-cli prints the English; the window
// shows the Korean, or the same English through its translation (app/VerdictTranslator.h); the
// README's table of tooltips quotes the English (a test reads it).

#include <cstddef>
#include <string>
#include <string_view>

#include "rename/Plan.h"

namespace varnel {

// Why a row would not be, or was not, renamed: one sentence each.
enum class Reason : unsigned char {
  TakenOutside,      // a file outside the batch has the new name
  TakenByRow,        // the file of the row named keeps its name or cannot move
  TakenThere,        // as TakenByRow, that row gone from the list
  SameNameAsRow,     // the row named wants the same new path
  SameNameEarlier,   // as SameNameAsRow, that row gone
  SameFileAsRow,     // the row named renames the same file
  SameFileEarlier,   // as SameFileAsRow, that row gone
  NoFile,            // nothing at the old path
  HoldsSeparator,    // the new name holds a path separator
  NamesFolder,       // the new name is "." or ".."
  TooLong,           // the name or its path is longer than the system takes
  WindowsName,       // Windows would refuse the name or keep another
  Denied,            // the system refused: no permission
  NotTheFile,        // an undo found another file at the name
  LeftOldNameTaken,  // a file stayed at its temporary name: its old name was taken
  LeftAt,            // a file stayed at its temporary name for another answer of the system
  SystemSays,        // the system refused for a reason only its own words tell
};
inline constexpr std::size_t kReasonCount = static_cast<std::size_t>(Reason::SystemSays) + 1;

// What fills "%1" (and "%2") of a reason's sentence.
enum class ReasonFill : unsigned char {
  Nothing,
  Row,            // %1: the number of the row the verdict names
  Separator,      // %1: the separator the new name holds
  NewName,        // %1: the row's new name
  Name,           // %1: the name the apply found or left the file at
  System,         // %1: the system's own words for the errno
  NameAndSystem,  // %1: that name; %2: the errno, worded by SystemReason's reason
};

struct ReasonWords {
  const char* korean;   // the window's own words, and the key of their translation
  const char* english;  // varnel-cli's words, and the window's in English
  ReasonFill fill;
};

const ReasonWords& WordsOf(Reason reason);

// A failing row's reason and what fills its sentence, but for the names, which each program
// shows in its own way.
struct RowReason {
  Reason reason;
  int row = 0;         // for ReasonFill::Row
  char separator = 0;  // for ReasonFill::Separator
  int error = 0;       // for ReasonFill::System and NameAndSystem
};

// The reason of a failing verdict (not Goes nor KeepsName); otherRow: the row the verdict names,
// 0 for none.
RowReason ReasonOf(RowVerdict verdict, int error, std::string_view newName, int otherRow);

// The reason that words a refused rename's errno; SystemSays when the system's own words tell
// best.
Reason SystemReason(int error);

// The system's own words for errno (ReasonFill::System), in small letters like the rest of a
// reason.
std::string SystemWords(int error);

// The failing rows a check's summary counts together, under one short word each.
enum class VerdictGroup : unsigned char { Exists, Twice, Refused, Gone };
inline constexpr std::size_t kVerdictGroupCount = static_cast<std::size_t>(VerdictGroup::Gone) + 1;

struct GroupWords {
  const char* korean;       // "%1" and the word, the key of its translation
  const char* englishOne;   // its English when %1 is 1
  const char* englishMany;  // and for any other count
};

const GroupWords& WordsOf(VerdictGroup group);

// The group a row that a check found failing is counted in.
VerdictGroup GroupOf(RowVerdict verdict, int error);

}  // namespace varnel
