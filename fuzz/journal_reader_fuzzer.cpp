// The apply journal's reader: a damaged journal is refused with a message that names it, and
// varnel-cli --undo then renames nothing; a journal that reads, written out again, reads the
// same. Input: the journal file's bytes.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "Journal.h"
#include "Run.h"
#include "StateFolder.h"
#include "StubRename.h"

using namespace varnel;
using varnel::fuzz::Require;

namespace {

std::string JournalPath() { return std::string(std::getenv("XDG_STATE_HOME")) + "/fuzzed.journal"; }

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// The journal format, written out from what was read (states and all).
std::string Serialized(const JournalContents& contents) {
  std::string bytes;
  const auto add = [&bytes](std::string_view field) { bytes.append(field).push_back('\0'); };
  add("varnel-journal");
  add("1");
  add(std::to_string(contents.started));
  add(std::to_string(contents.entries.size()));
  add(contents.finished ? "F" : "R");
  std::string states;
  for (const JournalEntry& entry : contents.entries) states += static_cast<char>(entry.state);
  add(states);
  for (const JournalEntry& entry : contents.entries) {
    add(entry.oldPath);
    add(entry.newPath);
    add(entry.tempPath);
  }
  return bytes;
}

bool SameContents(const JournalContents& a, const JournalContents& b) {
  if (a.started != b.started || a.finished != b.finished || a.entries.size() != b.entries.size())
    return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    const JournalEntry& x = a.entries[i];
    const JournalEntry& y = b.entries[i];
    if (x.oldPath != y.oldPath || x.newPath != y.newPath || x.tempPath != y.tempPath ||
        x.state != y.state)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseTemporaryStateFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = JournalPath();
  WriteFile(path, fuzz::AsText(data, size));

  bool damaged = false;
  try {
    const JournalContents contents = ReadJournal(path);
    for (const JournalEntry& entry : contents.entries)
      Require(!entry.oldPath.empty() && !entry.newPath.empty(), "every entry has both paths");
    WriteFile(path, Serialized(contents));
    Require(SameContents(ReadJournal(path), contents), "a journal written again reads the same");
    WriteFile(path, fuzz::AsText(data, size));
  } catch (const JournalError& error) {
    damaged = true;
    Require(std::string(error.what()).find(path) != std::string::npos,
            "the refusal names the journal");
  }

  std::istringstream in;
  std::ostringstream out, err;
  ResetMemoryDisk();
  const int status = Run({"--undo", path}, in, out, err);
  if (damaged) {
    Require(status == 2, "undoing a damaged journal exits with status 2");
    Require(err.str().starts_with("varnel-cli: "), "undoing a damaged journal says why");
    Require(MovesOnMemoryDisk() == 0, "undoing a damaged journal renames nothing");
  }
  return 0;
}
