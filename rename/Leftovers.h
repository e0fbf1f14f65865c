// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an apply killed inside a rename leaves on a file system without no-replace renames: the
// file under a name of the process's own (kAsidePrefix), alone or beside its new name, or a
// second link at its new name beside its old one. Such names are put right before the undo plans,
// only where the file's identity, or the mark of its old name in the aside name, says which
// entry they belong to.

#include "rename/Journal.h"

namespace varnel {

// For each entry still planned: a second name of its file (an aside name, or its new name while
// its old name holds it) is removed where the file's identity proves it; an aside name that is
// the file's only one goes back to the old name, when that is free.
void ClearLeftovers(const JournalContents& journal);

}  // namespace varnel
