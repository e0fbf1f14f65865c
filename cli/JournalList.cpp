#include "cli/JournalList.h"

#include <ctime>

#include "rename/Journal.h"

namespace varnel {
namespace {

std::string UtcTime(std::time_t time) {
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

void WriteJournalList(const std::vector<std::string>& journalsOldestFirst, std::ostream& out) {
  for (auto journal = journalsOldestFirst.rbegin(); journal != journalsOldestFirst.rend();
       ++journal) {
    try {
      const JournalContents contents = ReadJournal(*journal);
      const std::size_t rows = contents.entries.size();
      out << UtcTime(contents.started) << "  " << rows << (rows == 1 ? " row  " : " rows  ")
          << (contents.finished ? "finished" : "interrupted") << "  " << *journal << '\n';
    } catch (const JournalError& error) {
      out << "unreadable: " << error.what() << '\n';
    }
  }
}

}  // namespace varnel
