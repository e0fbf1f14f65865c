// SPDX-License-Identifier: GPL-3.0-or-later
// The format of journals; JournalFile.h holds the system calls that put them on disk.
#include "rename/Journal.h"

#include <algorithm>
#include <iterator>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "rename/JournalFile.h"

namespace varnel {
namespace {

constexpr std::string_view kMagic = "varnel-journal";
constexpr std::string_view kVersion = "6";
constexpr std::string_view kNoStampsVersion = "5";
constexpr std::string_view kLetterStatesVersion = "4";
constexpr std::string_view kNoUndoesVersion = "3";
constexpr std::string_view kRelativeFoldersVersion = "2";
constexpr std::string_view kFullPathsVersion = "1";
// No absolute folder can be mistaken for it.
constexpr std::string_view kSameFolder = "=";
constexpr std::size_t kChecksumDigits = 16;
constexpr std::string_view kSuffix = ".journal";
constexpr std::string_view kUndone = "U";

// Journals are ordered by their names: "b", a batch number of kBatchDigits digits one past the
// highest in the folder, then the UTC date and time to the microsecond and the process id. The
// number never goes back when the clock does, and names of this form sort after those of the
// older form, which began with the date.
constexpr char kBatchMark = 'b';
constexpr std::size_t kBatchDigits = 12;

// The batch number of a journal named in this form; 0 for the older form or another name.
std::uint64_t BatchNumber(std::string_view name) {
  if (name.size() <= kBatchDigits + 1 || name[0] != kBatchMark || name[kBatchDigits + 1] != '-')
    return 0;
  std::uint64_t number = 0;
  const char* digits = name.data() + 1;
  const auto [end, error] = std::from_chars(digits, digits + kBatchDigits, number);
  return error == std::errc() && end == digits + kBatchDigits ? number : 0;
}

std::string NewJournalName(const std::string& folder) {
  std::uint64_t last = 0;
  for (const std::string& path : ListJournals(folder))
    last = std::max(last, BatchNumber(JournalName(path)));
  using namespace std::chrono;
  const auto now = floor<microseconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  char name[96];
  std::snprintf(name, sizeof name, "%c%0*llu-%04d%02u%02u-%02d%02d%02d-%06ld-", kBatchMark,
                static_cast<int>(kBatchDigits), static_cast<unsigned long long>(last + 1),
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

std::string Hex(std::uint64_t value, std::size_t digits = 0) {
  char text[17];
  const auto end = std::to_chars(text, text + 16, value, 16).ptr;
  std::string hex(text, end);
  if (hex.size() < digits) hex.insert(0, digits - hex.size(), '0');
  return hex;
}

// A checksum of stretches of bytes, eight at a time: at a million entries the plan is some 60 MB,
// and a byte at a time would add a tenth of a second to the apply. A stretch may come in pieces
// (Feed, then EndStretch), with the same result as whole (Add).
class Checksum {
 public:
  void Add(std::string_view bytes) {
    Feed(bytes);
    EndStretch();
  }
  void Feed(std::string_view bytes) {
    std::size_t at = 0;
    if (restSize_ > 0) {
      at = std::min<std::size_t>(8 - restSize_, bytes.size());
      std::memcpy(rest_ + restSize_, bytes.data(), at);
      restSize_ += at;
      if (restSize_ < 8) return;
      MixWord(rest_);
      restSize_ = 0;
    }
    for (; at + 8 <= bytes.size(); at += 8) MixWord(bytes.data() + at);
    restSize_ = bytes.size() - at;
    std::memcpy(rest_, bytes.data() + at, restSize_);
  }
  // The length of the last bytes goes in too, so that "a" and "a\0" differ.
  void EndStretch() {
    std::uint64_t rest = 0;
    std::memcpy(&rest, rest_, restSize_);
    Mix(rest ^ (static_cast<std::uint64_t>(restSize_) << 56));
    restSize_ = 0;
  }
  std::string Digits() const {
    std::uint64_t hash = hash_;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    return Hex(hash ^ (hash >> 33), kChecksumDigits);
  }

 private:
  void MixWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    Mix(word);
  }
  void Mix(std::uint64_t word) {
    hash_ = (hash_ ^ word) * 0xbf58476d1ce4e5b9ull;
    hash_ ^= hash_ >> 31;
  }
  std::uint64_t hash_ = 0x9e3779b97f4a7c15ull;
  char rest_[8] = {};
  std::size_t restSize_ = 0;
};

// The letter of each kind of stamp in the journal, by StampKind.
constexpr char kStampLetters[] = {'\0', 'b', 'g', 's', 'n'};

// Written straight into the journal's bytes: a million entries would otherwise make three
// strings each.
void AddIdentity(std::string& out, const FileIdentity& identity) {
  if (identity.Known()) {
    char text[52];
    char* end = std::to_chars(text, text + 16, identity.device, 16).ptr;
    *end++ = ':';
    end = std::to_chars(end, end + 16, identity.inode, 16).ptr;
    if (identity.stampKind != StampKind::None) {
      *end++ = ':';
      *end++ = kStampLetters[static_cast<int>(identity.stampKind)];
      end = std::to_chars(end, end + 16, identity.stamp, 16).ptr;
    }
    out.append(text, end);
  }
  out += '\0';
}

bool IsName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos;
}

bool IsAbsoluteFolder(std::string_view folder) {
  return IsAbsolutePath(folder) && (folder.back() == '/' || folder.back() == '\\');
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

  long long Number() { return NumberIn(Next()); }

  // A number of base digits, the whole of field.
  template <typename Value = long long>
  Value NumberIn(std::string_view field, int base = 10) const {
    Value value = 0;
    const auto [end, error] =
        std::from_chars(field.data(), field.data() + field.size(), value, base);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || value < 0)
      Damaged();
    return value;
  }

  // "device:inode", and with stamped, perhaps ":" and a stamp's letter and digits after them.
  FileIdentity Identity(bool stamped) {
    const std::string_view field = Next();
    if (field.empty()) return {};
    const std::size_t colon = field.find(':');
    const std::size_t stampColon = stamped ? field.find(':', colon + 1) : std::string_view::npos;
    if (colon == std::string_view::npos) Damaged();
    FileIdentity identity{
        NumberIn<std::uint64_t>(field.substr(0, colon), 16),
        NumberIn<std::uint64_t>(field.substr(colon + 1, stampColon - colon - 1), 16)};
    if (!identity.Known()) Damaged();
    if (stampColon != std::string_view::npos) {
      const std::string_view stamp = field.substr(stampColon + 1);
      const char* letter = stamp.empty() ? nullptr
                                         : std::find(std::begin(kStampLetters) + 1,
                                                     std::end(kStampLetters), stamp[0]);
      if (!letter || letter == std::end(kStampLetters)) Damaged();
      identity.stampKind = static_cast<StampKind>(letter - std::begin(kStampLetters));
      identity.stamp = NumberIn<std::uint64_t>(stamp.substr(1), 16);
    }
    return identity;
  }

  bool AtEnd() const { return rest_.empty(); }
  // Where the next field starts.
  std::size_t Offset(std::string_view bytes) const {
    return static_cast<std::size_t>(rest_.data() - bytes.data());
  }

  [[noreturn]] void Damaged() const { throw JournalError("the journal " + path_ + " is damaged"); }

 private:
  std::string_view rest_;
  const std::string& path_;
};

// The entry state a byte stands for, written as its StateCode (coded) or as its letter (the older
// versions); nothing for a byte that stands for none.
std::optional<EntryState> StateOf(char byte, bool coded) {
  for (const EntryState state :
       {EntryState::Planned, EntryState::AtTemp, EntryState::Done, EntryState::Failed})
    if (byte == (coded ? StateCode(state) : static_cast<char>(state))) return state;
  return std::nullopt;
}

// The bytes of a new journal, made a piece at a time as the file takes them: whole, at a million
// entries, they were 60 MB more to hold, and their memory cost more than making them.
class NewJournalBytes {
 public:
  NewJournalBytes(std::size_t count, const std::function<JournalItem(std::size_t i)>& item,
                  std::string_view undoes)
      : count_(count), item_(item) {
    AddField(head_, kMagic);
    AddField(head_, kVersion);
    AddField(head_, std::to_string(std::time(nullptr)));
    AddField(head_, std::to_string(count));
    AddField(head_, undoes);
    // Taken before any file of the batch is renamed, and so after every one was made.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    AddField(head_,
             std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    runningAt_ = head_.size();
    AddField(head_, "R");
    statesAt_ = head_.size();
    AddField(head_, std::string(count, StateCode(EntryState::Planned)));
    checksum_.Add(std::string_view(head_).substr(0, runningAt_));
  }

  // Where the state of the journal and of its entries are in the file.
  std::size_t RunningAt() const { return runningAt_; }
  std::size_t StatesAt() const { return statesAt_; }

  bool Next(std::string& chunk) {
    if (ended_) return false;
    if (!headGiven_) {
      chunk.swap(head_);
      headGiven_ = true;
      return true;
    }
    chunk.clear();
    for (; next_ < count_ && chunk.size() < kChunkBytes; ++next_) AddEntry(chunk, item_(next_));
    checksum_.Feed(chunk);
    if (next_ == count_) {
      checksum_.EndStretch();
      AddField(chunk, checksum_.Digits());
      ended_ = true;
    }
    return true;
  }

 private:
  static constexpr std::size_t kChunkBytes = 256 * 1024;

  void AddEntry(std::string& out, const JournalItem& entry) {
    AddField(out, next_ > 0 && entry.folder == previousFolder_ ? kSameFolder : entry.folder);
    AddField(out, entry.oldName);
    AddField(out, entry.newName);
    AddField(out, entry.tempName);
    AddField(out, entry.leavesTempAfter == kNoEntry ? std::string()
                                                    : std::to_string(entry.leavesTempAfter));
    AddIdentity(out, entry.identity);
    previousFolder_ = entry.folder;
  }

  const std::size_t count_;
  const std::function<JournalItem(std::size_t i)>& item_;
  std::string head_;
  std::size_t runningAt_ = 0, statesAt_ = 0;
  Checksum checksum_;  // of every field but the states
  bool headGiven_ = false, ended_ = false;
  std::size_t next_ = 0;  // the next entry
  std::string_view previousFolder_;
};

}  // namespace

JournalWriter::JournalWriter(const std::string& folder, std::size_t count,
                             const std::function<JournalItem(std::size_t i)>& item,
                             std::string_view undoes) {
  MakeJournalFolder(folder);
  path_ = folder + "/" + NewJournalName(folder);
  NewJournalBytes bytes(count, item, undoes);
  file_ = std::make_unique<MappedFile>(path_,
                                       [&bytes](std::string& chunk) { return bytes.Next(chunk); });
  running_ = file_->Bytes() + bytes.RunningAt();
  states_ = file_->Bytes() + bytes.StatesAt();
}

JournalWriter::~JournalWriter() = default;

namespace {

// The entries of the older formats: paths as typed, in row order.
void ReadOlderEntries(FieldReader& fields, std::string_view version, JournalContents& contents) {
  std::string_view folder;
  for (JournalEntry& entry : contents.entries) {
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
    if (entry.oldPath.empty() || entry.newPath.empty()) fields.Damaged();
  }
}

void ReadEntries(FieldReader& fields, bool stamped, JournalContents& contents) {
  const long count = static_cast<long>(contents.entries.size());
  std::string_view folder;
  for (long i = 0; i < count; ++i) {
    JournalEntry& entry = contents.entries[static_cast<std::size_t>(i)];
    const std::string_view entryFolder = fields.Next();
    if (entryFolder != kSameFolder || i == 0) {
      if (!IsAbsoluteFolder(entryFolder)) fields.Damaged();
      folder = entryFolder;
    }
    const std::string_view oldName = fields.Next(), newName = fields.Next(),
                           tempName = fields.Next(), leaves = fields.Next();
    // An apply journals only files that move, each through names of its own folder.
    if (!IsName(oldName) || !IsName(newName) || oldName == newName ||
        tempName.empty() != leaves.empty() ||
        (!tempName.empty() && (!IsName(tempName) || tempName == oldName || tempName == newName)))
      fields.Damaged();
    entry.folderSize = folder.size();
    entry.oldPath.assign(folder).append(oldName);
    entry.newPath.assign(folder).append(newName);
    if (!tempName.empty()) {
      entry.tempPath.assign(folder).append(tempName);
      entry.leavesTempAfter = static_cast<long>(fields.NumberIn(leaves));
      if (entry.leavesTempAfter < i || entry.leavesTempAfter >= count) fields.Damaged();
    }
    entry.identity = fields.Identity(stamped);
  }
}

// What comes before the entries, and where the fields it holds lie.
struct JournalStart {
  std::string_view version;
  JournalHeader header;       // without the counts
  std::size_t runningAt = 0;  // where the state field starts
  std::vector<EntryState> states;
  std::uint64_t bornBy = 0;
};

// Refuses bytes that do not start as a journal does.
void RequireJournal(std::string_view bytes, const std::string& path) {
  if (!bytes.starts_with(std::string(kMagic) + '\0'))
    throw JournalError(path + " is not a journal of this program");
}

JournalStart ReadStart(FieldReader& fields, std::string_view bytes, const std::string& path) {
  RequireJournal(bytes, path);
  fields.Next();
  JournalStart start;
  start.version = fields.Next();
  if (start.version != kVersion && start.version != kNoStampsVersion &&
      start.version != kLetterStatesVersion && start.version != kNoUndoesVersion &&
      start.version != kRelativeFoldersVersion && start.version != kFullPathsVersion)
    throw JournalError("the journal " + path + " has a format this version cannot read");
  start.header.started = static_cast<std::time_t>(fields.Number());
  const long long count = fields.Number();
  if (start.version == kVersion || start.version == kNoStampsVersion ||
      start.version == kLetterStatesVersion) {
    start.header.undoes = fields.Next();
    if (!start.header.undoes.empty() && !IsName(start.header.undoes)) fields.Damaged();
  }
  if (start.version == kVersion) start.bornBy = static_cast<std::uint64_t>(fields.Number());
  start.runningAt = fields.Offset(bytes);
  const std::string_view running = fields.Next();
  if (running != "R" && running != "F" && running != kUndone) fields.Damaged();
  start.header.finished = running != "R";
  start.header.undone = running == kUndone;
  const std::string_view states = fields.Next();
  if (static_cast<long long>(states.size()) != count) fields.Damaged();
  start.states.reserve(states.size());
  const bool coded = start.version == kVersion || start.version == kNoStampsVersion;
  for (const char byte : states) {
    const std::optional<EntryState> state = StateOf(byte, coded);
    if (!state) fields.Damaged();
    start.states.push_back(*state);
  }
  return start;
}

}  // namespace

bool IsAbsolutePath(std::string_view path) {
  if (path.starts_with('/') || path.starts_with("\\\\")) return true;
  return path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

JournalContents ReadJournal(const std::string& path) {
  // Any file may be named as a journal: what does not start as one is refused before it is read
  // whole.
  RequireJournal(ReadFileStart(path, kMagic.size() + 1), path);
  const std::string bytes = ReadWholeFile(path);
  FieldReader fields(bytes, path);
  const JournalStart start = ReadStart(fields, bytes, path);
  JournalContents contents;
  contents.started = start.header.started;
  contents.finished = start.header.finished;
  contents.undoes = start.header.undoes;
  contents.bornBy = start.bornBy;
  contents.entries.resize(start.states.size());
  for (std::size_t i = 0; i < start.states.size(); ++i) contents.entries[i].state = start.states[i];
  if (start.version == kRelativeFoldersVersion || start.version == kFullPathsVersion) {
    ReadOlderEntries(fields, start.version, contents);
  } else {
    const std::size_t plansAt = fields.Offset(bytes);
    ReadEntries(fields, start.version == kVersion, contents);
    Checksum checksum;
    checksum.Add(std::string_view(bytes).substr(0, start.runningAt));
    checksum.Add(std::string_view(bytes).substr(plansAt, fields.Offset(bytes) - plansAt));
    if (fields.Next() != checksum.Digits()) fields.Damaged();
    contents.inRenameOrder = true;
  }
  if (!fields.AtEnd()) fields.Damaged();
  return contents;
}

namespace {

// The bytes of a journal up to its entries, and perhaps some of them.
std::string HeaderBytes(const std::string& path) {
  // The fields before the entry states take a few dozen bytes; the states one byte an entry.
  constexpr std::size_t kFieldsBeforeStates = 4096;
  std::string bytes = ReadFileStart(path, kFieldsBeforeStates);
  FieldReader counted(bytes, path);
  if (bytes.starts_with(std::string(kMagic) + '\0')) {
    for (int field = 0; field < 3; ++field) counted.Next();
    const long long count = counted.Number();
    if (count > 0 && bytes.size() == kFieldsBeforeStates)
      bytes = ReadFileStart(path, kFieldsBeforeStates + static_cast<std::size_t>(count));
  }
  return bytes;
}

}  // namespace

JournalHeader ReadJournalHeader(const std::string& path) {
  const std::string bytes = HeaderBytes(path);
  FieldReader fields(bytes, path);
  JournalStart start = ReadStart(fields, bytes, path);
  start.header.entries = start.states.size();
  start.header.atNewName =
      static_cast<std::size_t>(std::ranges::count(start.states, EntryState::Done));
  start.header.moved = start.header.atNewName + static_cast<std::size_t>(std::ranges::count(
                                                    start.states, EntryState::AtTemp));
  return std::move(start.header);
}

bool MarkJournalUndone(const std::string& path) {
  try {
    const std::string bytes = HeaderBytes(path);
    FieldReader fields(bytes, path);
    return WriteByteAt(path, ReadStart(fields, bytes, path).runningAt, kUndone[0]);
  } catch (const JournalError&) {
    return false;
  }
}

std::string JournalName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ResealedJournal(std::string bytes) {
  if (!bytes.starts_with(std::string(kMagic) + '\0' + std::string(kVersion) + '\0') ||
      !bytes.ends_with('\0'))
    return bytes;
  const std::size_t checksumAt = bytes.rfind('\0', bytes.size() - 2) + 1;
  try {
    const std::string noPath;
    FieldReader fields(std::string_view(bytes).substr(0, checksumAt), noPath);
    for (int header = 0; header < 6; ++header) fields.Next();
    const std::size_t runningAt = fields.Offset(bytes);
    fields.Next();
    fields.Next();
    const std::size_t plansAt = fields.Offset(bytes);
    if (plansAt > checksumAt) return bytes;
    Checksum checksum;
    checksum.Add(std::string_view(bytes).substr(0, runningAt));
    checksum.Add(std::string_view(bytes).substr(plansAt, checksumAt - plansAt));
    return bytes.replace(checksumAt, bytes.size() - 1 - checksumAt, checksum.Digits());
  } catch (const JournalError&) {
    return bytes;
  }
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
