// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the files of a journaled batch are now, for its undo. The batch's journal tells where it
// left each file; an undo of it, and an undo of that undo, each journal their own renames, so
// that an undo begun before, finished or not, tells where it left each file, temporary names
// included: the next undo starts from there.

#include <string>
#include <vector>

#include "rename/Journal.h"

namespace varnel {

// For each entry of journal, read from journalPath, the path its file is at now (its new or its
// temporary path, or one an undo of it left it at), or an empty path when it is at its old path:
// it never left it, or an undo took it back. The undos are the journals beside journalPath that
// name it, or name such an undo, followed oldest first; one that cannot be read is passed over.
std::vector<std::string> WhereFilesAre(const JournalContents& journal,
                                       const std::string& journalPath);

}  // namespace varnel
