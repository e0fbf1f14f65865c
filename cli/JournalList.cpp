// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JournalList.h"

#include <ctime>

#include "cli/TerminalText.h"

namespace varnel {
namespace {

std::string UtcTime(std::time_t time) {
  // gmtime_s and gmtime_r fill this local tm rather than a shared static one; note that their
  // argument orders differ.
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &time);
#else
  gmtime_r(&time, &utc);
#endif
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
  return text;
}

}  // namespace

void WriteJournalList(const std::vector<JournalRecord>& newestFirst, std::ostream& out) {
  for (const JournalRecord& journal : newestFirst) {
    // A journal that could not be read shows only its escaped error, and its header is not used.
    if (!journal.error.empty()) {
      out << "unreadable: " << EscapedMessage(journal.error) << '\n';
      continue;
    }
    const JournalHeader& header = journal.header;
    out << UtcTime(header.started) << "  " << header.entries
        << (header.entries == 1 ? " row  " : " rows  ")
        << (header.finished ? "finished" : "interrupted");
    if (journal.undone) out << "  undone";
    if (header.ChangedNothing()) out << "  changed nothing";
    if (!header.undoes.empty()) out << "  undo of " << ShownName(header.undoes);
    out << "  " << ShownName(journal.path) << '\n';
  }
}

}  // namespace varnel
