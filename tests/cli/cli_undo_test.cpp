// SPDX-License-Identifier: GPL-3.0-or-later
// varnel-cli's journal: --undo after an apply, after an interrupted one, --journals, and the
// errors that stop it before anything is renamed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "rename/Apply.h"
#include "rename/Journal.h"
#include "CliProcess.h"
#include "filelist/FileList.h"
#include "rename/Journal.h"
#include "TempFolder.h"
#include "rename/Undo.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace varnel::test {
namespace {

namespace fs = std::filesystem;

class CliUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(folder_);
    SetEnvironment("XDG_STATE_HOME", root_ + "state");
  }

  // Creates files each holding its own name.
  void MakeFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) std::ofstream(folder_ + name) << name;
  }
  // Every file of the folder as name=content, sorted.
  std::vector<std::string> Folder() {
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::ifstream in(entry.path());
      entries.push_back(entry.path().filename().string() + "=" +
                        std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::ranges::sort(entries);
    return entries;
  }
  // Oldest first.
  std::vector<std::string> Journals() {
    std::vector<std::string> journals;
    if (fs::exists(root_ + "state/varnel"))
      for (const auto& entry : fs::directory_iterator(root_ + "state/varnel"))
        journals.push_back(entry.path().generic_string());
    std::ranges::sort(journals);
    return journals;
  }
  // The arguments with "@N" made the path of the Nth journal, oldest first from 1.
  std::vector<std::string> WithJournals(std::vector<std::string> args) {
    for (std::string& arg : args)
      if (arg.starts_with('@')) arg = Journals().at(std::stoul(arg.substr(1)) - 1);
    return args;
  }

  TempFolder temp_;
  const std::string root_ = temp_.Path();
  const std::string folder_ = root_ + "files/";

  // A finished journal of the first format, which gave every path in full: one entry, done,
  // that renamed a to x in folder_.
  std::string FullPathJournal() const {
    const std::string header(
        "varnel-journal\0"
        "1\0"
        "1700000000\0"
        "1\0"
        "F\0"
        "D\0",
        34);
    return header + folder_ + "a" + '\0' + folder_ + "x" + '\0' + '\0';
  }

  // The report's line for a file the undo took back: the journal names its folder as the system
  // writes an absolute one, which on Windows has backslashes and so is quoted.
  std::string UndoneLine(const std::string& from, const std::string& to) const {
#ifdef _WIN32
    std::string folder = folder_;
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return "* '" + folder + from + "' -> " + to + "\n";
#else
    return "* " + folder_ + from + " -> " + to + "\n";
#endif
  }
};

TEST_F(CliUndoTest, UndoTakesASwapAndAChainBack) {
  MakeFiles({"a", "b", "c"});
  // a -> b and b -> a, a swap; c keeps its name.
  const CliResult applied = RunCli({"--replace", "a", "t", "--replace", "b", "a", "--replace", "t",
                                    "b", "--apply", folder_ + "a", folder_ + "b", folder_ + "c"});
  ASSERT_EQ(applied.exitStatus, 0) << applied.out << applied.err;
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a=b", "b=a", "c=c"}));
  EXPECT_EQ(Journals().size(), 1u);

  const CliResult listed = RunCli({"--journals"});
  EXPECT_EQ(listed.exitStatus, 0);
  EXPECT_NE(listed.out.find("  2 rows  finished  " + Journals().front()), std::string::npos)
      << listed.out;

  const CliResult undone = RunCli({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(undone.out,
            UndoneLine("b", "a") + UndoneLine("a", "b") + "2 of 2 renamed, 0 failed (X)\n");
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a=a", "b=b", "c=c"}));
}

// The apply stops as a crash would, after k renames of a three-cycle and a chain: one file
// under its temporary name, some renamed, some not. The journal counts as moved every file that
// left its old name, the one at its temporary name too, as many as --undo then brings back.
TEST_F(CliUndoTest, UndoAfterAnInterruptedApplyRestoresEveryName) {
  for (long k = 0; k < 6; ++k) {  // the batch takes six renames
    SCOPED_TRACE("stopped after " + std::to_string(k) + " renames");
    MakeFiles({"a", "b", "c", "x", "y"});
    FileList list;
    const char* plan[][2] = {{"a", "b"}, {"b", "c"}, {"c", "a"}, {"x", "y"}, {"y", "z"}};
    for (const auto& [from, to] : plan)
      list.SetCells(NewNameColumn, list.AddFile(folder_ + from), to);
    ApplySettings settings;
    settings.journal = true;
    settings.stopAfterRenames = k;
    const ApplyOutcome outcome = ApplyNewNames(list, settings);
    ASSERT_TRUE(outcome.stopped);

    const CliResult listed = RunCli({"--journals"});
    EXPECT_NE(listed.out.find("5 rows  interrupted"), std::string::npos) << listed.out;
    const std::string moved = std::to_string(ReadJournalHeader(outcome.journalPath).moved);
    const CliResult undone = RunCli({"--undo", outcome.journalPath});
    EXPECT_EQ(undone.exitStatus, 0) << undone.out << undone.err;
    EXPECT_TRUE(undone.out.ends_with(moved + " of " + moved + " renamed, 0 failed (X)\n"))
        << undone.out;
    EXPECT_EQ(Folder(), (std::vector<std::string>{"a=a", "b=b", "c=c", "x=x", "y=y"}));
    fs::remove_all(folder_);
    fs::create_directory(folder_);
  }
}

// The journal names a folder once for a run of its rows; rows that go back and forth between two
// folders each find theirs.
TEST_F(CliUndoTest, UndoFindsTheFolderOfEveryRow) {
  const std::string other = root_ + "other/";
  fs::create_directory(other);
  MakeFiles({"a", "c"});
  std::ofstream(other + "b") << "b";
  const CliResult applied =
      RunCli({"--insert-end", "1", "--apply", folder_ + "a", other + "b", folder_ + "c"});
  ASSERT_EQ(applied.exitStatus, 0) << applied.err;
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a1=a", "c1=c"}));
  const CliResult undone = RunCli({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a=a", "c=c"}));
  EXPECT_TRUE(fs::exists(other + "b"));
}

// Journals of the first format, which gave every path in full, are still undone.
TEST_F(CliUndoTest, UndoReadsAFullPathJournal) {
  MakeFiles({"x", "b"});
  std::ofstream(root_ + "old.journal", std::ios::binary) << FullPathJournal();
  const CliResult undone = RunCli({"--undo", root_ + "old.journal"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a=x", "b=b"}));
}

// A journal of the first format takes part in the history like any: --undo without a file takes
// it, and it is then listed as undone.
TEST_F(CliUndoTest, AnOlderJournalIsUndoneAndListedAsSuch) {
  MakeFiles({"x"});
  fs::create_directories(root_ + "state/varnel");
  const std::string old = root_ + "state/varnel/20231114-221320-000000-1.journal";
  std::ofstream(old, std::ios::binary) << FullPathJournal();
  EXPECT_EQ(RunCli({"--journals"}).out, "2023-11-14 22:13:20 UTC  1 row  finished  " + old + "\n");

  const CliResult undone = RunCli({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(Folder(), std::vector<std::string>{"a=x"});
  const std::string listed = RunCli({"--journals"}).out;
  EXPECT_NE(listed.find("  1 row  finished  undo of 20231114-221320-000000-1.journal  "),
            std::string::npos)
      << listed;
  EXPECT_NE(listed.find("  1 row  finished  undone  " + old + "\n"), std::string::npos) << listed;
}

#ifndef _WIN32
// A journal's path is the user's XDG_STATE_HOME, and a damaged journal says what it found: neither
// may act on the terminal.
TEST_F(CliUndoTest, JournalsEscapesWhatATerminalWouldActOn) {
  const std::string state = root_ + "st\033[31mate";
  SetEnvironment("XDG_STATE_HOME", state);
  MakeFiles({"a"});
  ASSERT_EQ(RunCli({"--insert-end", "1", "--apply", folder_ + "a"}).exitStatus, 0);
  std::ofstream(state + "/varnel/0-\033[31m.journal") << "varnel-journal";

  const std::string listed = RunCli({"--journals"}).out;
  EXPECT_EQ(listed.find('\033'), std::string::npos) << listed;
  EXPECT_NE(listed.find("unreadable: "), std::string::npos) << listed;
  EXPECT_NE(listed.find("1 row  finished  '" + root_ + "st'$'\\033''[31mate/varnel/"),
            std::string::npos)
      << listed;
}
#endif

// A journal of the second format gave folders as typed: relative to a working folder it does not
// name. Undone from another folder, it would rename whatever is there.
TEST_F(CliUndoTest, AnOlderJournalOfRelativePathsIsRefused) {
  MakeFiles({"x"});
  const std::string entry = std::string("files/\0a\0x\0\0", 12);
  const std::string header(
      "varnel-journal\0"
      "2\0"
      "1700000000\0"
      "1\0"
      "F\0"
      "D\0",
      34);
  std::ofstream(root_ + "old.journal", std::ios::binary) << header + entry;
  CliPlace place;
  place.folder = root_;
  const CliResult undone = RunCli({"--undo", root_ + "old.journal"}, {}, place);
  EXPECT_EQ(undone.exitStatus, 2);
  EXPECT_NE(undone.err.find("gives paths relative to the folder it was made in"), std::string::npos)
      << undone.err;
  EXPECT_EQ(Folder(), std::vector<std::string>{"x=x"});
}

TEST_F(CliUndoTest, AJournalThatCannotBeWrittenStopsTheApply) {
  MakeFiles({"a"});
  std::ofstream(root_ + "state") << "a file where the state folder should be";
  const CliResult result = RunCli({"--insert-end", "1", "--apply", folder_ + "a"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("varnel-cli: cannot create the journal folder"), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("Nothing was renamed"), std::string::npos);
  EXPECT_EQ(Folder(), std::vector<std::string>{"a=a"});

  const CliResult without = RunCli({"--no-journal", "--insert-end", "1", "--apply", folder_ + "a"});
  EXPECT_EQ(without.exitStatus, 0) << without.err;
  EXPECT_EQ(Folder(), std::vector<std::string>{"a1=a"});
}

TEST_F(CliUndoTest, ADamagedOrForeignJournalRenamesNothing) {
  MakeFiles({"a"});
  ASSERT_EQ(RunCli({"--insert-end", "1", "--apply", folder_ + "a"}).exitStatus, 0);
  const std::string journal = Journals().front();
  std::string bytes;
  {
    std::ifstream in(journal, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The count and the empty name of a journal undone; the state follows the time to be born by.
  const std::string count(
      "\0"
      "1"
      "\0\0",
      4),
      badCount(
          "\0"
          "9"
          "\0\0",
          4);
  ASSERT_NE(bytes.find(count), std::string::npos);
  struct Broken {
    const char* title;
    std::string bytes;
    const char* error;
  };
  std::string flipped = bytes;
  flipped[flipped.find(std::string("\0a\0", 3)) + 1] = 'b';
  // The entry's state, after the journal's: one bit from "done" lies "failed" of the older format.
  const std::size_t stateAt = bytes.find(std::string("\0F\0", 3), bytes.find(count)) + 3;
  ASSERT_EQ(bytes[stateAt], 'D');
  std::string stateFlipped = bytes;
  stateFlipped[stateAt] ^= 0x02;
  const Broken broken[] = {
      {"cut short", bytes.substr(0, bytes.size() - 3), "is damaged"},
      {"a byte of a name flipped", flipped, "is damaged"},
      {"a bit of an entry's state flipped", stateFlipped, "is damaged"},
      {"a bad count", std::string(bytes).replace(bytes.find(count), 4, badCount), "is damaged"},
      {"another version", std::string(bytes).replace(15, 1, "7"), "format this version"},
      {"a foreign file", "hello\n", "is not a journal"},
  };
  for (const Broken& b : broken) {
    SCOPED_TRACE(b.title);
    const std::string path = root_ + "broken";
    std::ofstream(path, std::ios::binary) << b.bytes;
    const CliResult result = RunCli({"--undo", path});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find(b.error), std::string::npos) << result.err;
    EXPECT_EQ(Folder(), std::vector<std::string>{"a1=a"});
    // Among the journals, it is listed as what --undo found it to be.
    const std::string kept = root_ + "state/varnel/z-broken.journal";
    std::ofstream(kept, std::ios::binary) << b.bytes;
    const CliResult listed = RunCli({"--journals"});
    fs::remove(kept);
    EXPECT_EQ(listed.out.rfind("unreadable: ", 0), 0u) << listed.out;  // the newest
    EXPECT_NE(listed.out.find(b.error), std::string::npos) << listed.out;
  }
}

#ifndef _WIN32
// --undo may be given any path: a device that never ends or a FIFO that no one writes is refused
// by name, before a byte of it is read.
TEST_F(CliUndoTest, WhatIsNoRegularFileIsRefusedUnread) {
  MakeFiles({"a"});
  ASSERT_EQ(RunCli({"--insert-end", "1", "--apply", folder_ + "a"}).exitStatus, 0);
  const std::string fifo = root_ + "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    SCOPED_TRACE(path);
    const CliResult result = RunCli({"--undo", path});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.err.find(path + ": not a regular file"), std::string::npos) << result.err;
    EXPECT_EQ(Folder(), std::vector<std::string>{"a1=a"});
  }
}
#endif

// Each --undo goes one batch further back, never redoing the batch the one before undid; an undo
// is undone only by naming its journal, which brings its batch back as the newest to undo.
TEST_F(CliUndoTest, TheHistoryWalksBack) {
  MakeFiles({"f"});
  struct Step {
    const char* title;
    std::vector<std::string> args;  // "@N": the Nth journal, oldest first
    int status;
    std::vector<std::string> files;
  };
  const Step steps[] = {
      {"journal 1, a batch", {"--replace", "f", "g", "--apply", folder_ + "f"}, 0, {"g=f"}},
      {"journal 2, a batch", {"--replace", "g", "h", "--apply", folder_ + "g"}, 0, {"h=f"}},
      {"journal 3 undoes the newest batch, 2", {"--undo"}, 0, {"g=f"}},
      {"journal 4 undoes 1, not 2 again", {"--undo"}, 0, {"f=f"}},
      {"every batch undone: nothing to undo", {"--undo"}, 2, {"f=f"}},
      {"journal 5 undoes the undo 4, by name", {"--undo", "@4"}, 0, {"g=f"}},
      {"journal 6 undoes 1, which 5 brought back", {"--undo"}, 0, {"f=f"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.title);
    const CliResult result = RunCli(WithJournals(step.args));
    EXPECT_EQ(result.exitStatus, step.status) << result.out << result.err;
    EXPECT_EQ(Folder(), step.files);
  }
  EXPECT_NE(RunCli({"--undo"}).err.find("has been undone; name an undo's journal"),
            std::string::npos);

  const std::vector<std::string> journals = Journals();
  ASSERT_EQ(journals.size(), 6u);
  const auto name = [&](int n) { return fs::path(journals[n - 1]).filename().string(); };
  // Newest first, what each line says between its state and its path.
  const std::string tags[] = {
      "finished  undo of " + name(1),
      "finished  undo of " + name(4),
      "finished  undone  undo of " + name(1),
      "finished  undo of " + name(2),
      "finished  undone",
      "finished  undone",
  };
  std::istringstream lines(RunCli({"--journals"}).out);
  std::string line;
  for (int n = 6; n >= 1; --n) {
    SCOPED_TRACE("journal " + std::to_string(n));
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(line.ends_with("  1 row  " + tags[6 - n] + "  " + journals[n - 1])) << line;
  }
}

// An undo that was interrupted does not count: its batch stays the one to undo, and the next
// --undo brings back the rest, leaving the file already back alone.
TEST_F(CliUndoTest, AnInterruptedUndoLeavesItsBatchToUndo) {
  MakeFiles({"a", "b", "c"});
  ASSERT_EQ(RunCli({"--insert-end", "1", "--apply", folder_ + "a", folder_ + "b", folder_ + "c"})
                .exitStatus,
            0);
  UndoBatch undo = UndoOf(Journals().front());
  ApplySettings settings = undo.Settings();
  settings.journal = true;
  settings.stopAfterRenames = 1;
  ASSERT_TRUE(ApplyNewNames(undo.list, settings).stopped);
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a1=a", "b1=b", "c=c"}));
  const std::string listed = RunCli({"--journals"}).out;
  EXPECT_NE(listed.find("3 rows  interrupted  undo of " +
                        fs::path(Journals().front()).filename().string()),
            std::string::npos)
      << listed;
  EXPECT_NE(listed.find("3 rows  finished  " + Journals().front()), std::string::npos) << listed;

  const CliResult again = RunCli({"--undo"});
  EXPECT_EQ(again.exitStatus, 0);
  EXPECT_TRUE(again.out.ends_with("2 of 2 renamed, 0 failed (X)\n"));
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a=a", "b=b", "c=c"})) << again.out << again.err;
}

TEST_F(CliUndoTest, AnUndoThatLeftAFileBehindLeavesItsBatchToUndo) {
  MakeFiles({"a", "b"});
  ASSERT_EQ(RunCli({"--insert-end", "1", "--apply", folder_ + "a", folder_ + "b"}).exitStatus, 0);
  fs::rename(folder_ + "a1", folder_ + "aside");
  std::ofstream(folder_ + "a1") << "unrelated";
  const CliResult partly = RunCli({"--undo"});
  EXPECT_EQ(partly.exitStatus, 1) << partly.out << partly.err;
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a1=unrelated", "aside=a", "b=b"}));
  EXPECT_EQ(RunCli({"--journals"}).out.find("undone"), std::string::npos);

  fs::rename(folder_ + "aside", folder_ + "a1");
  const CliResult again = RunCli({"--undo"});
  EXPECT_EQ(again.exitStatus, 0) << again.out << again.err;
  EXPECT_EQ(Folder(), (std::vector<std::string>{"a=a", "b=b"})) << again.out << again.err;
}

// Batches that left every file at its old name are passed over: one whose every rename was
// refused, one whose cancel rolled back the only renames made, and one interrupted before its
// first rename, which --undo, finding nothing to take back, marks undone. The next --undo reaches
// the batch before them.
TEST_F(CliUndoTest, BatchesThatChangedNothingArePassedOver) {
  MakeFiles({"f", "x", "y"});
  ASSERT_EQ(RunCli({"--replace", "f", "g", "--apply", folder_ + "f"}).exitStatus, 0);
  // The rows x -> y and y -> x, or x -> z alone; onRow is told of each call, the first made
  // before the plan.
  const auto apply = [&](bool swap, ApplySettings settings,
                         const std::function<void(ApplyJob&, int call)>& onRow) {
    FileList list;
    list.SetCells(NewNameColumn, list.AddFile(folder_ + "x"), swap ? "y" : "z");
    if (swap) list.SetCells(NewNameColumn, list.AddFile(folder_ + "y"), "x");
    settings.journal = true;
    ApplyJob* running = nullptr;
    int calls = 0;
    settings.onCurrentRow = [&](int) { onRow(*running, ++calls); };
    ApplyJob job(list, settings);
    running = &job;
    job.Run();
    return job.Finish(list);
  };
  // Another file takes the new name as the rename begins.
  const ApplyOutcome refused = apply(false, {}, [&](ApplyJob&, int call) {
    if (call == 2) std::ofstream(folder_ + "z") << "in the way";
  });
  EXPECT_EQ(refused.failures.size(), 1u);
  EXPECT_EQ(refused.renamed, 0);
  fs::remove(folder_ + "z");
  // Cancelled as the swap's first rename, to a temporary name, begins: rolled back.
  const ApplyOutcome rolledBack = apply(true, {}, [](ApplyJob& job, int call) {
    if (call == 2) job.Cancel();
  });
  EXPECT_TRUE(rolledBack.cancelled);
  EXPECT_EQ(rolledBack.renamed, 0);
  EXPECT_EQ(rolledBack.rolledBack, 1);
  ApplySettings stopAtOnce;
  stopAtOnce.stopAfterRenames = 0;
  EXPECT_TRUE(apply(true, stopAtOnce, [](ApplyJob&, int) {}).stopped);
  EXPECT_EQ(Folder(), (std::vector<std::string>{"g=f", "x=x", "y=y"}));

  std::istringstream listed(RunCli({"--journals"}).out);
  std::string line;
  for (const std::string& tags :
       {std::string("  interrupted  "), std::string("  finished  changed nothing  "),
        std::string("  finished  changed nothing  "), "  finished  " + root_ + "state/"}) {
    ASSERT_TRUE(std::getline(listed, line));
    EXPECT_NE(line.find(tags), std::string::npos) << line;
  }

  const CliResult nothingBack = RunCli({"--undo"});
  EXPECT_EQ(nothingBack.exitStatus, 0) << nothingBack.err;
  EXPECT_EQ(nothingBack.out, "0 of 0 renamed, 0 failed (X)\n");
  EXPECT_NE(RunCli({"--journals"}).out.find("  finished  undone  "), std::string::npos);
  const CliResult undone = RunCli({"--undo"});
  EXPECT_EQ(undone.exitStatus, 0) << undone.err;
  EXPECT_EQ(undone.out, UndoneLine("g", "f") + "1 of 1 renamed, 0 failed (X)\n");
  EXPECT_EQ(Folder(), (std::vector<std::string>{"f=f", "x=x", "y=y"}));
}

TEST_F(CliUndoTest, UndoWithoutAJournalSaysSo) {
  const CliResult result = RunCli({"--undo"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.err.find("no journal to undo"), std::string::npos) << result.err;
}

// Journals are ordered by a batch number, not by the clock: after the clock went back, the newest
// batch is still the one --undo takes and the last one kept, even among twenty journals whose
// names say they are from a later time.
TEST_F(CliUndoTest, TheNewestBatchIsTheLastAppliedWhateverTheClockSays) {
  MakeFiles({"a", "b"});
  ASSERT_EQ(RunCli({"--insert-end", "1", "--apply", folder_ + "a"}).exitStatus, 0);
  const std::string first = Journals().front();
  const std::string batch = JournalName(first).substr(0, 14);  // "b" and its number
  ASSERT_EQ(batch.substr(0, 2), "b0");
  fs::rename(first, root_ + "state/varnel/" + batch + "29991231-235959-000000-1.journal");
  for (int n = 0; n < 19; ++n)
    fs::copy_file(Journals().front(), root_ + "state/varnel/2999123" + std::to_string(n % 10) +
                                          "-00000" + std::to_string(n / 10) + "-000000-1.journal");
  ASSERT_EQ(Journals().size(), 20u);
  ASSERT_EQ(RunCli({"--insert-end", "2", "--apply", folder_ + "b"}).exitStatus, 0);
  EXPECT_EQ(Journals().size(), 20u);
  EXPECT_EQ(RunCli({"--undo"}).out, UndoneLine("b2", "b") + "1 of 1 renamed, 0 failed (X)\n");
}

// The journals kept are those of the batches the user may still undo: twenty journals of batches
// applied and undone do not push out five batches never undone.
TEST_F(CliUndoTest, UndoneBatchesAndUndosAreTheFirstJournalsToGo) {
  MakeFiles({"f1", "f2", "f3", "f4", "f5", "g"});
  for (const char* file : {"f1", "f2", "f3", "f4", "f5"})
    ASSERT_EQ(RunCli({"--insert-end", "x", "--apply", folder_ + file}).exitStatus, 0);
  for (int round = 0; round < 10; ++round) {
    ASSERT_EQ(RunCli({"--insert-end", "x", "--apply", folder_ + "g"}).exitStatus, 0);
    ASSERT_EQ(RunCli({"--undo"}).exitStatus, 0);
  }
  EXPECT_EQ(Journals().size(), 20u);
  for (int batch = 5; batch >= 1; --batch) {
    const std::string file = "f" + std::to_string(batch);
    EXPECT_EQ(RunCli({"--undo"}).out,
              UndoneLine(file + "x", file) + "1 of 1 renamed, 0 failed (X)\n");
  }
  EXPECT_EQ(Folder(),
            (std::vector<std::string>{"f1=f1", "f2=f2", "f3=f3", "f4=f4", "f5=f5", "g=g"}));
}

TEST_F(CliUndoTest, KeepsTheNewestTwentyJournals) {
  MakeFiles({"f"});
  for (int i = 0; i < 22; ++i)
    ASSERT_EQ(
        RunCli({"--insert-end", "x", "--apply", folder_ + "f" + std::string(i, 'x')}).exitStatus,
        0);
  EXPECT_EQ(Journals().size(), 20u);
  EXPECT_EQ(RunCli({"--undo"}).out,
            UndoneLine("f" + std::string(22, 'x'), "f" + std::string(21, 'x')) +
                "1 of 1 renamed, 0 failed (X)\n");
}

}  // namespace
}  // namespace varnel::test
