// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Undoing a journaled apply: the reverse batch, carried out by the same apply.
//
// A journal of the current format is replayed backwards, its last rename undone first: a folder
// is back at its old path before what was inside it goes back to its old name there, and the
// members of a cycle pass through their temporary names again. Before a file is renamed back,
// it is checked to be the file the batch renamed (its device, inode and stamp, FileIdentity.h).
// When an undo of the journal was begun before (a journal beside it names it), finished or not,
// each file is taken back from where that undo left it, a temporary name too, and an entry whose
// file is back at its old path already gets no row.
// A journal of an older format gives its rows in row order, with paths as they were typed: it is
// planned like any batch, and refused when a path of it is relative, since it does not say which
// folder it was relative to.

#include <string>

#include "rename/Apply.h"
#include "filelist/FileList.h"
#include "rename/Journal.h"

namespace varnel {

struct UndoBatch {
  // One row per entry whose file has left its old path, in the journal's order: from where the
  // file is now (its new or temporary path) back to its old name. An entry whose file never
  // moved gets no row; one whose file is nowhere gets a row from its new path, which then fails.
  FileList list;
  PlanMaker makePlan;      // how its rows go back; empty for a journal of an older format
  std::string undoes;      // the name of the journal undone, for the undo's own journal
  std::string undoesPath;  // its path
  // The settings that carry it out; whether it is journaled is the caller's.
  ApplySettings Settings() const;
};

// The undo of the journal at path; throws JournalError when it cannot be read, or is of an older
// format and gives a relative path.
UndoBatch UndoOf(const std::string& journalPath);

}  // namespace varnel
