#pragma once
// What varnel-cli --journals prints.

#include <ostream>
#include <string>
#include <vector>

namespace varnel {

// One line per journal, newest first: its start time (UTC), how many rows it moves, whether
// it finished or was interrupted, and its path. A journal that cannot be read says so instead.
void WriteJournalList(const std::vector<std::string>& journalsOldestFirst, std::ostream& out);

}  // namespace varnel
