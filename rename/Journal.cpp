// Journals are written and read with POSIX calls: the plan must reach the disk (fsync) before
// the first rename, and the entry states are kept in a shared mapping of the file.
#include "Journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace varnel {
namespace {

constexpr std::string_view kMagic = "varnel-journal";
constexpr std::string_view kVersion = "1";
constexpr std::string_view kSuffix = ".journal";

[[noreturn]] void Throw(const std::string& what, const std::string& path, int error) {
  throw JournalError(what + " " + path + ": " + std::strerror(error));
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// Creates every missing folder of path, private to the user.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
      Throw("cannot create the journal folder", prefix, errno);
    if (slash == std::string::npos) return;
  }
}

// Names sort by time: UTC date and time to the microsecond, then the process id.
std::string NewJournalName() {
  timeval now{};
  gettimeofday(&now, nullptr);
  tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  char name[64];
  std::strftime(name, sizeof name, "%Y%m%d-%H%M%S", &utc);
  std::string text = name;
  char micro[16];
  std::snprintf(micro, sizeof micro, "-%06ld-", static_cast<long>(now.tv_usec));
  return text + micro + std::to_string(getpid()) + std::string(kSuffix);
}

void AddField(std::string& out, std::string_view field) {
  out += field;
  out += '\0';
}

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Throw("cannot write the journal", path, errno);
    done += static_cast<std::size_t>(n);
  }
}

void RemoveOldest(const std::string& folder) {
  const std::vector<std::string> journals = ListJournals(folder);
  const std::size_t excess = journals.size() > kJournalsKept ? journals.size() - kJournalsKept : 0;
  for (std::size_t i = 0; i < excess; ++i) unlink(journals[i].c_str());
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

std::string ReadWhole(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Throw("cannot read the journal", path, errno);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      Throw("cannot read the journal", path, error);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

bool KnownState(char state) { return state == 'P' || state == 'T' || state == 'D' || state == 'F'; }

}  // namespace

std::string DefaultJournalFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (IsAbsolute(state)) return std::string(state) + "/varnel";
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return std::string(home) + "/.local/state/varnel";
  throw JournalError("cannot tell where journals go: neither XDG_STATE_HOME nor HOME is set");
}

JournalWriter::JournalWriter(const std::string& folder, const std::vector<JournalEntry>& entries) {
  MakeFolders(folder);
  path_ = folder + "/" + NewJournalName();
  std::string bytes;
  AddField(bytes, kMagic);
  AddField(bytes, kVersion);
  AddField(bytes, std::to_string(std::time(nullptr)));
  AddField(bytes, std::to_string(entries.size()));
  const std::size_t runningAt = bytes.size();
  AddField(bytes, "R");
  const std::size_t statesAt = bytes.size();
  AddField(bytes, std::string(entries.size(), static_cast<char>(EntryState::Planned)));
  for (const JournalEntry& entry : entries) {
    AddField(bytes, entry.oldPath);
    AddField(bytes, entry.newPath);
    AddField(bytes, entry.tempPath);
  }

  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) Throw("cannot create the journal", path_, errno);
  try {
    WriteAll(fd, bytes, path_);
    if (fsync(fd) != 0) Throw("cannot write the journal", path_, errno);
    mapping_ = mmap(nullptr, bytes.size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapping_ == MAP_FAILED) Throw("cannot map the journal", path_, errno);
  } catch (...) {
    close(fd);
    unlink(path_.c_str());
    throw;
  }
  close(fd);
  size_ = bytes.size();
  running_ = static_cast<char*>(mapping_) + runningAt;
  states_ = static_cast<char*>(mapping_) + statesAt;
  RemoveOldest(folder);
}

JournalWriter::~JournalWriter() { munmap(mapping_, size_); }

JournalContents ReadJournal(const std::string& path) {
  const std::string bytes = ReadWhole(path);
  if (!bytes.starts_with(std::string(kMagic) + '\0'))
    throw JournalError(path + " is not a journal of this program");
  FieldReader fields(bytes, path);
  fields.Next();
  if (fields.Next() != kVersion)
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
  for (std::size_t i = 0; i < states.size(); ++i) {
    JournalEntry& entry = contents.entries[i];
    entry.oldPath = fields.Next();
    entry.newPath = fields.Next();
    entry.tempPath = fields.Next();
    entry.state = static_cast<EntryState>(states[i]);
    if (entry.oldPath.empty() || entry.newPath.empty()) fields.Damaged();
  }
  if (!fields.AtEnd()) fields.Damaged();
  return contents;
}

std::vector<std::string> ListJournals(const std::string& folder) {
  std::vector<std::string> journals;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return journals;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.ends_with(kSuffix) && name.size() > kSuffix.size() && name[0] != '.')
      journals.push_back(folder + "/" + std::string(name));
  }
  closedir(dir);
  std::ranges::sort(journals);
  return journals;
}

}  // namespace varnel
