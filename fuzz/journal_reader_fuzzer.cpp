// SPDX-License-Identifier: GPL-3.0-or-later
// The apply journal's reader: a damaged journal is refused with a message that names it, and
// varnel-cli --undo then renames nothing; a journal that reads, written out again (by the
// writer, for the current format), reads the same. Input: the journal file's bytes; one of an odd
// length in the current format gets its checksum made right first, so that the changes reach
// the fields behind it.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "rename/Journal.h"
#include "cli/Run.h"
#include "StateFolder.h"
#include "StubRename.h"

using namespace varnel;
using varnel::fuzz::Require;

namespace {

std::string JournalPath() { return std::string(std::getenv("XDG_STATE_HOME")) + "/fuzzed.journal"; }

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

// A journal of the first format, written out from what was read (states and all).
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

// The journal of the current format that the writer makes of what was read, its path.
std::string Rewritten(const JournalContents& contents) {
  const std::string folder = std::string(std::getenv("XDG_STATE_HOME")) + "/rewritten";
  for (const std::string& old : ListJournals(folder)) std::remove(old.c_str());
  const auto nameOf = [](const std::string& path, const JournalEntry& entry) {
    return std::string_view(path).substr(std::min(entry.folderSize, path.size()));
  };
  JournalWriter writer(
      folder, contents.entries.size(),
      [&](std::size_t i) {
        const JournalEntry& entry = contents.entries[i];
        return JournalItem{std::string_view(entry.oldPath).substr(0, entry.folderSize),
                           nameOf(entry.oldPath, entry),
                           nameOf(entry.newPath, entry),
                           nameOf(entry.tempPath, entry),
                           entry.leavesTempAfter,
                           entry.identity};
      },
      contents.undoes);
  for (std::size_t i = 0; i < contents.entries.size(); ++i)
    writer.Record(i, contents.entries[i].state);
  if (contents.finished) writer.Finish();
  return writer.Path();
}

bool SameContents(const JournalContents& a, const JournalContents& b) {
  if (a.finished != b.finished || a.inRenameOrder != b.inRenameOrder || a.undoes != b.undoes ||
      a.entries.size() != b.entries.size())
    return false;
  for (std::size_t i = 0; i < a.entries.size(); ++i) {
    const JournalEntry& x = a.entries[i];
    const JournalEntry& y = b.entries[i];
    if (x.oldPath != y.oldPath || x.newPath != y.newPath || x.tempPath != y.tempPath ||
        x.state != y.state || x.leavesTempAfter != y.leavesTempAfter || x.identity != y.identity ||
        x.identity.stampKind != y.identity.stampKind || x.folderSize != y.folderSize)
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
  const std::string input(fuzz::AsText(data, size));
  const std::string bytes = size % 2 == 1 ? ResealedJournal(input) : input;
  WriteFile(path, bytes);

  bool damaged = false;
  try {
    const JournalContents contents = ReadJournal(path);
    for (const JournalEntry& entry : contents.entries)
      Require(!entry.oldPath.empty() && !entry.newPath.empty(), "every entry has both paths");
    if (contents.inRenameOrder) {
      Require(SameContents(ReadJournal(Rewritten(contents)), contents),
              "a journal written again reads the same");
    } else {
      WriteFile(path, Serialized(contents));
      const JournalContents again = ReadJournal(path);
      Require(again.started == contents.started && SameContents(again, contents),
              "a journal written again reads the same");
      WriteFile(path, bytes);
    }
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
