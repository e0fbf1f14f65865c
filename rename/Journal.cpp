// The format of journals; JournalFile.h holds the system calls that put them on disk.
#include "Journal.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "JournalFile.h"

namespace varnel {
namespace {

constexpr std::string_view kMagic = "varnel-journal";
constexpr std::string_view kVersion = "2";
constexpr std::string_view kFullPathsVersion = "1";
constexpr std::string_view kSuffix = ".journal";

// Names sort by time: UTC date and time to the microsecond, then the process id.
std::string NewJournalName() {
  using namespace std::chrono;
  const auto now = floor<microseconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  char name[64];
  std::snprintf(name, sizeof name, "%04d%02u%02u-%02d%02d%02d-%06ld-",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                static_cast<long>(time.subseconds().count()));
  return name + std::to_string(ProcessId()) + std::string(kSuffix);
}

void AddField(std::string& out, std::string_view field) {
  out += field;
  out += '\0';
}

void RemoveOldest(const std::string& folder) {
  const std::vector<std::string> journals = ListJournals(folder);
  const std::size_t excess = journals.size() > kJournalsKept ? journals.size() - kJournalsKept : 0;
  for (std::size_t i = 0; i < excess; ++i) RemoveFile(journals[i]);
}

// Reads the fields of a journal one by one.
class FieldReader {
 public:
  FieldReader(std::string_view bytes, const std::string& path) : rest_(bytes), path_(path) {}

  std::string_view Next() {
    const std::size_t end = rest_.find('\0');
    if (end == std::string_view::npos) Damaged();
    const std::string_view field = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return field;
  }

  long long Number() {
    const std::string_view field = Next();
    long long value = -1;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size() || value < 0) Damaged();
    return value;
  }

  bool AtEnd() const { return rest_.empty(); }

  [[noreturn]] void Damaged() const { throw JournalError("the journal " + path_ + " is damaged"); }

 private:
  std::string_view rest_;
  const std::string& path_;
};

bool KnownState(char state) { return state == 'P' || state == 'T' || state == 'D' || state == 'F'; }

}  // namespace

JournalWriter::JournalWriter(const std::string& folder, std::size_t count,
                             const std::function<JournalItem(std::size_t i)>& item) {
  MakeJournalFolder(folder);
  path_ = folder + "/" + NewJournalName();
  std::string bytes;
  AddField(bytes, kMagic);
  AddField(bytes, kVersion);
  AddField(bytes, std::to_string(std::time(nullptr)));
  AddField(bytes, std::to_string(count));
  const std::size_t runningAt = bytes.size();
  AddField(bytes, "R");
  const std::size_t statesAt = bytes.size();
  AddField(bytes, std::string(count, static_cast<char>(EntryState::Planned)));
  std::string_view previousFolder;
  for (std::size_t i = 0; i < count; ++i) {
    const JournalItem entry = item(i);
    AddField(bytes, entry.folder == previousFolder ? std::string_view() : entry.folder);
    AddField(bytes, entry.oldName);
    AddField(bytes, entry.newName);
    AddField(bytes, entry.tempName);
    previousFolder = entry.folder;
  }

  file_ = std::make_unique<MappedFile>(path_, bytes);
  running_ = file_->Bytes() + runningAt;
  states_ = file_->Bytes() + statesAt;
  RemoveOldest(folder);
}

JournalWriter::~JournalWriter() = default;

JournalContents ReadJournal(const std::string& path) {
  const std::string bytes = ReadWholeFile(path);
  if (!bytes.starts_with(std::string(kMagic) + '\0'))
    throw JournalError(path + " is not a journal of this program");
  FieldReader fields(bytes, path);
  fields.Next();
  const std::string_view version = fields.Next();
  if (version != kVersion && version != kFullPathsVersion)
    throw JournalError("the journal " + path + " has a format this version cannot read");
  JournalContents contents;
  contents.started = static_cast<std::time_t>(fields.Number());
  const long long count = fields.Number();
  const std::string_view running = fields.Next();
  if (running != "R" && running != "F") fields.Damaged();
  contents.finished = running == "F";
  const std::string_view states = fields.Next();
  if (static_cast<long long>(states.size()) != count || !std::ranges::all_of(states, KnownState))
    fields.Damaged();
  contents.entries.resize(states.size());
  std::string_view folder;
  for (std::size_t i = 0; i < states.size(); ++i) {
    JournalEntry& entry = contents.entries[i];
    if (version == kFullPathsVersion) {
      entry.oldPath = fields.Next();
      entry.newPath = fields.Next();
      entry.tempPath = fields.Next();
    } else {
      const std::string_view entryFolder = fields.Next();
      if (!entryFolder.empty()) folder = entryFolder;
      const std::string_view oldName = fields.Next(), newName = fields.Next(),
                             tempName = fields.Next();
      if (oldName.empty() || newName.empty()) fields.Damaged();
      entry.oldPath.assign(folder).append(oldName);
      entry.newPath.assign(folder).append(newName);
      if (!tempName.empty()) entry.tempPath.assign(folder).append(tempName);
    }
    entry.state = static_cast<EntryState>(states[i]);
    if (entry.oldPath.empty() || entry.newPath.empty()) fields.Damaged();
  }
  if (!fields.AtEnd()) fields.Damaged();
  return contents;
}

std::vector<std::string> ListJournals(const std::string& folder) {
  std::vector<std::string> journals;
  for (const std::string& name : NamesInFolder(folder))
    if (name.ends_with(kSuffix) && name.size() > kSuffix.size() && name[0] != '.')
      journals.push_back(folder + "/" + name);
  std::ranges::sort(journals);
  return journals;
}

}  // namespace varnel
