#pragma once
// What varnel-cli prints about the list: for a person, or as NUL-ended fields for a script.

#include <ostream>

#include "FileList.h"

namespace varnel {

enum class ReportFormat {
  Human,          // one line per in-use row and per free row that holds a file, and a count;
                  // each row shows the path as given and the new name, escaped for a terminal
  HumanInColour,  // the same with colours, for a terminal
  NulSeparated,   // one field per data row, free rows as empty fields, each ended by '\0'
};

// The new names before anything is applied: each in-use row as old name -> new name, "*"
// marking a name that changes, each free row that holds a file marked "-", and
// "N of M names change".
void WritePreview(const FileList& list, ReportFormat format, std::ostream& out);

// The outcome of the one apply of a run: each row's old name is its intake name, which is its
// disk name until that apply. Rows are marked "X" (failed), "*" (renamed) or a blank (the name
// was already right).
void WriteApplyOutcome(const FileList& list, ReportFormat format, std::ostream& out);

}  // namespace varnel
