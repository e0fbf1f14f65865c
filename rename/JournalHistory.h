// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The journals as a history that an undo walks back: an undo writes a journal of its own that
// names the journal it undoes, and an undo that finished with every file back marks that journal
// undone, unless it was itself undone since; an undo that found every file back already marks
// the journal undone itself. The newest batch to undo is then the newest that is neither undone
// nor an undo, and changed something.

#include <string>
#include <vector>

#include "rename/Journal.h"

namespace varnel {

struct JournalRecord {
  std::string path;
  std::string error;  // why it cannot be read; when set, the rest is unset
  JournalHeader header;
  bool undone = false;
};

// The journals in folder, newest first; none when the folder does not exist.
std::vector<JournalRecord> JournalHistory(const std::string& folder);

// Removes journals from folder until kJournalsKept are left, never the one at keep: first those
// that no --undo takes (finished undos, batches undone or that changed nothing), then the rest,
// oldest first each, so that the batches the user may still undo are the last to go.
void RemoveJournalsBeyondKept(const std::string& folder, const std::string& keep);

// The newest journal in folder that is neither undone nor an undo, nor of a batch that changed
// nothing; throws JournalError when there is none.
std::string NewestToUndo(const std::string& folder);

// The batch that the newest journal of history (JournalHistory) leaves interrupted: that journal's
// own, or when it is of an undo, the batch it undoes, whose next undo takes each file on from
// where the interrupted one left it. None when the newest finished or cannot be read, or the
// batch it undoes is no longer journaled or cannot be read.
const JournalRecord* InterruptedBatch(const std::vector<JournalRecord>& history);

}  // namespace varnel
