// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What varnel-cli prints about the list: for a person, or as NUL-ended fields for a script.

#include <ostream>

#include "cli/FailureReason.h"
#include "filelist/FileList.h"
#include "rename/FolderMoves.h"

namespace varnel {

enum class ReportFormat {
  Human,          // one line per in-use row and per free row that holds a file, and a count;
                  // each row shows the path as given and the new name, escaped for a terminal
  HumanInColour,  // the same with colours, for a terminal
  NulSeparated,   // one field per data row, free rows as empty fields, each ended by '\0'
};

// The new names before anything is applied: each in-use row as old name -> new name, "*"
// marking a name that changes and "!" a row that would fail, its reason at the end of the line;
// each free row that holds a file marked "-"; then "N of M names change" and, when any would,
// "K names would fail". With NulSeparated the fields stay as they are, and each failing row is
// a line on err instead.
void WritePreview(const FileList& list, const ReasonsByRow& reasons, ReportFormat format,
                  std::ostream& out, std::ostream& err);

// The outcome of the one apply of a run: each row's old name is its intake name, which is its
// disk name until that apply. Rows are marked "X" (failed, with its reason at the end of the
// line), "*" (renamed) or a blank (the name was already right); the count ends with the files
// left at a temporary name, when any were. Each row shows its folder as it was given, before the
// apply moved it with a folder that held it (former). With NulSeparated the reasons go to err,
// one line per failed row.
void WriteApplyOutcome(const FileList& list, const ReasonsByRow& reasons,
                       const FormerFolders& former, ReportFormat format, std::ostream& out,
                       std::ostream& err);

}  // namespace varnel
