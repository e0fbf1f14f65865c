// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What varnel-cli --journals prints.

#include <ostream>
#include <vector>

#include "rename/JournalHistory.h"

namespace varnel {

// One line per journal, newest first: its start time (UTC), how many rows it moves, whether
// it finished or was interrupted, whether it was undone or is itself the undo of another
// journal, and its path. A journal that cannot be read says so instead.
void WriteJournalList(const std::vector<JournalRecord>& newestFirst, std::ostream& out);

}  // namespace varnel
