#pragma once
// Undoing a journaled apply: the reverse batch, carried out by the same apply.

#include <string>

#include "FileList.h"
#include "Journal.h"

namespace varnel {

// A list with one row per entry whose file has left its old path: from where the file is now
// (its new or temporary path) back to its old name. An entry whose file never moved gets no
// row; one whose file is nowhere gets a row from its new path, which then fails.
FileList UndoList(const JournalContents& journal);

// The newest journal in folder; throws JournalError when there is none.
std::string NewestJournal(const std::string& folder);

}  // namespace varnel
