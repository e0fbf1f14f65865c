// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "filelist/FileList.h"
#include "rename/Journal.h"
#include "NoReplaceFlagTest.h"
#include "TempFolder.h"

namespace varnel {
namespace {

// Adds the item called name in folder as a row of list and gives it newName.
// An empty name stands for a row that never held a file, its new name typed by hand.
void AddRow(FileList& list, const TempFolder& folder, const std::string& name,
            const std::string& newName) {
  const int row = list.AddFile(name.empty() ? "" : folder.At(name));
  list.SetCells(NewNameColumn, row, newName);
}

// One character per data row: '.' for an empty status, otherwise the status itself.
std::string Marks(const FileList& list) {
  std::string marks;
  for (int row = 1; row < list.RowCount(); ++row)
    marks += list.Cells(StatusColumn, row).empty() ? "." : list.Cells(StatusColumn, row);
  return marks;
}

struct RowPlan {
  std::string added;  // the item's name in the folder; empty for a row typed into
  std::string newName;
};

struct ApplyCase {
  const char* title;
  Snapshot before;
  std::vector<RowPlan> rows;
  std::string marks;  // one per row: '.' renamed, 'X' refused
  Snapshot after;
};

const ApplyCase kApplyCases[] = {
    // Renamed
    {"three files",
     {{"a", "A"}, {"b", "B"}, {"c", "C"}},
     {{"a", "a1"}, {"b", "b1"}, {"c", "c1"}},
     "...",
     {{"a1", "A"}, {"b1", "B"}, {"c1", "C"}}},
    {"a folder", {{"d/", ""}, {"d/x", "X"}}, {{"d", "e"}}, ".", {{"e/", ""}, {"e/x", "X"}}},
    {"Korean names", {{"사진.jpg", "A"}}, {{"사진.jpg", "제주.jpg"}}, ".", {{"제주.jpg", "A"}}},
#ifndef _WIN32
    // Names that Windows cannot hold
    {"names that are not UTF-8",
     {{"\xff\xfe.txt", "A"}},
     {{"\xff\xfe.txt", "\xfe\xff.txt"}},
     ".",
     {{"\xfe\xff.txt", "A"}}},
#endif

    // Refused rows keep their file; the rows below still go on
    {"a target that exists",
     {{"a", "A"}, {"b", "B"}, {"c", "C"}},
     {{"a", "b"}, {"c", "d"}},
     "X.",
     {{"a", "A"}, {"b", "B"}, {"d", "C"}}},
    {"the same file added twice", {{"a", "A"}}, {{"a", "b"}, {"a", "c"}}, ".X", {{"b", "A"}}},
    {"two rows to one name: the first goes",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "c"}, {"b", "c"}},
     ".X",
     {{"c", "A"}, {"b", "B"}}},
    {"a name the row below keeps",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "b"}, {"b", "b"}},
     "X.",
     {{"a", "A"}, {"b", "B"}}},
    {"a file that is gone", {}, {{"gone", "back"}}, "X", {}},
    {"a row that never held a file", {}, {{"", "typed"}}, "X", {}},
    {"a name longer than NAME_MAX",
     {{"a", "A"}},
     {{"a", std::string(300, 'n')}},
     "X",
     {{"a", "A"}}},
    {"a slash into a folder that does not exist",
     {{"a", "A"}},
     {{"a", "nope/a"}},
     "X",
     {{"a", "A"}}},

    // Chains and cycles finish in one apply
    {"a swap", {{"a", "A"}, {"b", "B"}}, {{"a", "b"}, {"b", "a"}}, "..", {{"a", "B"}, {"b", "A"}}},
    {"a three-cycle",
     {{"a", "A"}, {"b", "B"}, {"c", "C"}},
     {{"a", "b"}, {"b", "c"}, {"c", "a"}},
     "...",
     {{"a", "C"}, {"b", "A"}, {"c", "B"}}},
    {"a chain, head first",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "b"}, {"b", "c"}},
     "..",
     {{"b", "A"}, {"c", "B"}}},
    {"a chain, tail first",
     {{"a", "A"}, {"b", "B"}},
     {{"b", "c"}, {"a", "b"}},
     "..",
     {{"b", "A"}, {"c", "B"}}},
    {"a swap whose second half wants a name an earlier row has",
     {{"a", "A"}, {"b", "B"}, {"x", "X"}},
     {{"x", "a"}, {"a", "b"}, {"b", "a"}},
     "XXX",
     {{"a", "A"}, {"b", "B"}, {"x", "X"}}},
    {"a chain blocked by a file outside the batch",
     {{"a", "A"}, {"b", "B"}, {"c", "C"}},
     {{"a", "b"}, {"b", "c"}},
     "XX",
     {{"a", "A"}, {"b", "B"}, {"c", "C"}}},
    {"a cycle and a row that keeps its name",
     {{"a", "A"}, {"b", "B"}, {"k", "K"}},
     {{"k", "k"}, {"a", "b"}, {"b", "a"}},
     "...",
     {{"a", "B"}, {"b", "A"}, {"k", "K"}}},
    {"a chain behind a file that is gone",
     {{"b", "B"}},
     {{"b", "a"}, {"a", "c"}},
     ".X",
     {{"a", "B"}}},
    {"a swap of folders",
     {{"d/", ""}, {"d/x", "X"}, {"e/", ""}},
     {{"d", "e"}, {"e", "d"}},
     "..",
     {{"d/", ""}, {"e/", ""}, {"e/x", "X"}}},

    // Rows within a folder that another row renames go first, deepest first, whatever their
    // place, so that each renames the file listed and nothing else
    {"files before and after the rename of their folder",
     {{"d/", ""}, {"d/x", "X"}, {"d/y", "Y"}},
     {{"d/x", "x1"}, {"d", "e"}, {"d/y", "y1"}},
     "...",
     {{"e/", ""}, {"e/x1", "X"}, {"e/y1", "Y"}}},
    {"a file in a subfolder after the rename of the folder above",
     {{"d/", ""}, {"d/s/", ""}, {"d/s/x", "X"}, {"d/s/y", "Y"}},
     {{"d/s/x", "x1"}, {"d", "e"}, {"d/s/y", "y1"}},
     "...",
     {{"e/", ""}, {"e/s/", ""}, {"e/s/x1", "X"}, {"e/s/y1", "Y"}}},
    {"a folder that takes the name of one renamed away",
     {{"d/", ""}, {"d/x", "X"}, {"d/y", "Y"}, {"f/", ""}, {"f/y", "F"}},
     {{"d/x", "x1"}, {"d", "e"}, {"f", "d"}, {"d/y", "y1"}},
     "....",
     {{"d/", ""}, {"d/y", "F"}, {"e/", ""}, {"e/x1", "X"}, {"e/y1", "Y"}}},
    {"a cycle of folders with a file in one (mkdir A B; --apply A B A/x)",
     {{"A/", ""}, {"A/x", "A/x"}, {"B/", ""}, {"B/x", "B/x"}},
     {{"A", "B"}, {"B", "A"}, {"A/x", "y"}},
     "...",
     {{"A/", ""}, {"A/x", "B/x"}, {"B/", ""}, {"B/y", "A/x"}}},
    {"a folder before its files, as find lists them",
     {{"photo/", ""}, {"photo/photo1", "1"}, {"photo/sub/", ""}, {"photo/sub/photo2", "2"}},
     {{"photo", "pic"},
      {"photo/photo1", "pic1"},
      {"photo/sub", "sub"},
      {"photo/sub/photo2", "pic2"}},
     "....",
     {{"pic/", ""}, {"pic/pic1", "1"}, {"pic/sub/", ""}, {"pic/sub/pic2", "2"}}},
    {"a three-cycle of folders, each holding a swap",
     {{"a/", ""}, {"a/1", "a1"}, {"a/2", "a2"}, {"b/", ""}, {"b/1", "b1"}, {"c/", ""}},
     {{"a/1", "2"}, {"a", "b"}, {"b", "c"}, {"c", "a"}, {"a/2", "1"}, {"b/1", "0"}},
     "......",
     {{"a/", ""}, {"b/", ""}, {"b/1", "a2"}, {"b/2", "a1"}, {"c/", ""}, {"c/0", "b1"}}},
    {"a folder refused its name still holds the files renamed in it",
     {{"d/", ""}, {"d/x", "X"}, {"e", "E"}},
     {{"d", "e"}, {"d/x", "x1"}},
     "X.",
     {{"d/", ""}, {"d/x1", "X"}, {"e", "E"}}},
    {"a file refused its name in a folder that goes",
     {{"d/", ""}, {"d/x", "X"}, {"d/y", "Y"}},
     {{"d", "e"}, {"d/x", "y"}},
     ".X",
     {{"e/", ""}, {"e/x", "X"}, {"e/y", "Y"}}},

    // Names that leave the folder are refused
    {"a slash into a folder that exists",
     {{"a", "A"}, {"sub/", ""}},
     {{"a", "sub/a"}},
     "X",
     {{"a", "A"}, {"sub/", ""}}},
    {"a slash up to the parent", {{"a", "A"}}, {{"a", "../a"}}, "X", {{"a", "A"}}},
    {"a trailing slash", {{"d/", ""}}, {{"d", "d/"}}, "X", {{"d/", ""}}},
    {"a name that is a dot", {{"a", "A"}}, {{"a", "."}}, "X", {{"a", "A"}}},
    {"a name that is two dots", {{"a", "A"}}, {{"a", ".."}}, "X", {{"a", "A"}}},
    {"a refused row frees nothing for the row waiting on it",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "b"}, {"b", "x/b"}},
     "XX",
     {{"a", "A"}, {"b", "B"}}},

    // A change of letter case onto a name that seems taken goes through a temporary name.
    {"a change of case onto a free name",
     {{"A.txt", "upper"}},
     {{"A.txt", "a.txt"}},
     ".",
     {{"a.txt", "upper"}}},
#ifdef _WIN32
    // Names that Windows would refuse or store as another name
    {"a trailing dot, which Windows strips",
     {{"c.txt", "C"}},
     {{"c.txt", "c.txt."}},
     "X",
     {{"c.txt", "C"}}},
    {"a trailing blank", {{"c.txt", "C"}}, {{"c.txt", "c.txt "}}, "X", {{"c.txt", "C"}}},
    {"a device name", {{"a", "A"}}, {{"a", "NUL.txt"}}, "X", {{"a", "A"}}},
    {"a device name alone, in small letters", {{"a", "A"}}, {{"a", "com1"}}, "X", {{"a", "A"}}},
    {"a colon", {{"a", "A"}}, {{"a", "a:b"}}, "X", {{"a", "A"}}},
    {"a question mark", {{"a", "A"}}, {{"a", "a?"}}, "X", {{"a", "A"}}},
    {"a backslash into a folder that exists",
     {{"a", "A"}, {"sub/", ""}},
     {{"a", "sub\\a"}},
     "X",
     {{"a", "A"}, {"sub/", ""}}},
    {"dots that Windows keeps", {{"a", "A"}}, {{"a", ".a.b"}}, ".", {{".a.b", "A"}}},
#else
    // On this case-sensitive disk the other file is real, and the file comes back.
    {"a change of case onto another file",
     {{"a.txt", "lower"}, {"A.txt", "upper"}},
     {{"A.txt", "a.txt"}},
     "X",
     {{"a.txt", "lower"}, {"A.txt", "upper"}}},
#endif
};

class ApplyCasesTest : public NoReplaceFlagTest {};
// Every case holds as well on a file system that refuses the no-replace flag.
INSTANTIATE_TEST_SUITE_P(NoReplaceFlag, ApplyCasesTest, NoReplaceFlagRuns(), NoReplaceFlagName);

TEST_P(ApplyCasesTest, Cases) {
  for (const ApplyCase& c : kApplyCases) {
    SCOPED_TRACE(c.title);
    TempFolder folder;
    FileList list;
    folder.Create(c.before);
    for (const RowPlan& plan : c.rows) AddRow(list, folder, plan.added, plan.newName);

    EXPECT_EQ(ApplyNewNames(list), std::ranges::count(c.marks, 'X'));
    EXPECT_EQ(Marks(list), c.marks);

    for (int row = 1; row < list.RowCount(); ++row) {
      const RowPlan& plan = c.rows[row - 1];
      const bool renamed = c.marks[row - 1] == '.';
      EXPECT_EQ(list.Cells(NewNameColumn, row), plan.newName) << "row " << row;
      const std::string addedName = plan.added.substr(plan.added.rfind('/') + 1);
      EXPECT_EQ(list.Cells(DiskNameColumn, row), renamed ? plan.newName : addedName)
          << "row " << row;
      // Each row reaches its file where it is now, even within a folder that moved.
      const std::string path =
          std::string(list.Cells(FolderColumn, row)).append(list.Cells(DiskNameColumn, row));
      const bool listedAbove = std::any_of(c.rows.begin(), c.rows.begin() + (row - 1),
                                           [&](const RowPlan& p) { return p.added == plan.added; });
      if ((c.before.contains(plan.added) || c.before.contains(plan.added + "/")) && !listedAbove) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(path))))
            << "row " << row;
      }
    }
    EXPECT_EQ(folder.Read(), c.after);
    // Back to the names the files came with, by the same list.
    if (c.marks.find('X') != std::string::npos) continue;
    list.Revert();
    EXPECT_EQ(ApplyNewNames(list), 0);
    EXPECT_EQ(folder.Read(), c.before);
  }
}

class ApplyTest : public ::testing::Test {
 protected:
  TempFolder folder;
  FileList list;
};

// Renumbering a numbered folder: every new name is the old name of the next row.
TEST_F(ApplyTest, RenumberByOneFinishesInOneApplyAndTheNextChangesNothing) {
  constexpr int kFiles = 1000;
  auto numbered = [](int n) {
    std::string digits = std::to_string(n);
    return std::string(4 - digits.size(), '0') + digits + ".jpg";
  };
  Snapshot before, after;
  for (int n = 1; n <= kFiles; ++n) {
    before[numbered(n)] = std::to_string(n);
    after[numbered(n + 1)] = std::to_string(n);
  }
  folder.Create(before);
  for (int n = 1; n <= kFiles; ++n) AddRow(list, folder, numbered(n), numbered(n + 1));
  EXPECT_EQ(ApplyNewNames(list), 0);
  EXPECT_EQ(Marks(list), std::string(kFiles, '.'));
  EXPECT_EQ(folder.Read(), after);
  EXPECT_EQ(ApplyNewNames(list), 0);
  EXPECT_EQ(folder.Read(), after);
}

// The current cell follows the renames in the order carried out: the tail of a chain first.
TEST_F(ApplyTest, ReportsRowsInTheOrderCarriedOut) {
  folder.Create({{"a", "A"}, {"b", "B"}, {"c", "C"}});
  AddRow(list, folder, "a", "b");
  AddRow(list, folder, "b", "c");
  AddRow(list, folder, "c", "d");
  std::vector<int> rows;
  EXPECT_EQ(ApplyNewNames(list, [&](int row) { rows.push_back(row); }), 0);
  EXPECT_EQ(rows, (std::vector<int>{1, 3, 2, 1}));
}

TEST_F(ApplyTest, OutcomeKeepsTheReasonOfEveryFailedRow) {
  folder.Create({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"taken", "T"}});
  AddRow(list, folder, "a", "taken");
  AddRow(list, folder, "b", "x/y");
  AddRow(list, folder, "c", "same");
  AddRow(list, folder, "d", "same");
  AddRow(list, folder, "gone", "other");
  const ApplyOutcome outcome = ApplyNewNames(list, ApplySettings{});
  ASSERT_EQ(outcome.failures.size(), 4u);
  EXPECT_EQ(outcome.failures[0].verdict, RowVerdict::TargetTaken);
  EXPECT_EQ(outcome.failures[1].verdict, RowVerdict::RefusedName);
  EXPECT_EQ(outcome.failures[2].verdict, RowVerdict::DuplicateTarget);
  EXPECT_EQ(outcome.failures[3].verdict, RowVerdict::NoFile);
  EXPECT_EQ(outcome.failures[3].row, 5);
}

// A cancel in the middle of a cycle a -> b -> ... -> f -> a (one move to a temporary name, five
// moves, one move from the temporary name) finishes the cycle or rolls it back, whichever takes
// fewer renames, so that no file stays under a temporary name; the row after the cycle and the
// failing row keep their names and marks, and the journal says which entries went: unfinished, or
// finished when the roll-back left every file at its old name, so that no undo is offered for a
// batch that changed nothing. The outcome counts the files renamed and rolled back. The next apply
// goes on from there.
TEST_F(ApplyTest, CancelFinishesOrRollsBackTheOpenCycleAndALaterApplyGoesOn) {
  const std::string cycle = "abcdef";
  struct Case {
    int cancelAt;     // as the rename of the cycle's step with this number begins, from 0
    bool rolledBack;  // else finished
    int filesRolledBack;
  };
  for (const Case c : {Case{0, true, 1}, Case{1, true, 2}, Case{2, true, 3}, Case{3, false, 0},
                       Case{5, false, 0}}) {
    SCOPED_TRACE("cancel at step " + std::to_string(c.cancelAt));
    TempFolder files;
    FileList rows;
    Snapshot before{{"x", "X"}}, cancelled{{"x", "X"}}, after{{"x1", "X"}};
    for (std::size_t i = 0; i < cycle.size(); ++i) {
      const std::string name(1, cycle[i]), next(1, cycle[(i + 1) % cycle.size()]);
      const std::string content(1, static_cast<char>(std::toupper(cycle[i])));
      before[name] = content;
      after[next] = content;
      cancelled[c.rolledBack ? name : next] = content;
      AddRow(rows, files, name, next);
    }
    files.Create(before);
    AddRow(rows, files, "x", "x1");
    AddRow(rows, files, "gone", "g");
    rows.SetCells(StatusColumn, 8, "X");  // from an earlier apply
    TempFolder journals;
    ApplySettings settings;
    settings.journal = true;
    settings.journalFolder = journals.Path();
    ApplyJob* running = nullptr;
    int begun = -2;  // the first call is for row 1, before the plan
    settings.onCurrentRow = [&](int) {
      if (++begun == c.cancelAt) running->Cancel();
    };
    ApplyJob job(rows, settings);
    running = &job;
    job.Run();
    EXPECT_EQ(job.Renamed(), c.rolledBack ? 0 : 6);
    const ApplyOutcome outcome = job.Finish(rows);

    EXPECT_TRUE(outcome.cancelled);
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(outcome.renamed, c.rolledBack ? 0 : 6);
    EXPECT_EQ(outcome.rolledBack, c.filesRolledBack);
    EXPECT_EQ(files.Read(), cancelled);
    EXPECT_EQ(Marks(rows), ".......X");
    for (int row = 1; row <= 6; ++row)
      EXPECT_EQ(rows.Cells(DiskNameColumn, row),
                c.rolledBack ? rows.Cells(IntakeNameColumn, row) : rows.Cells(NewNameColumn, row))
          << "row " << row;
    const JournalContents journal = ReadJournal(outcome.journalPath);
    EXPECT_EQ(journal.finished, c.rolledBack);
    EXPECT_EQ(ReadJournalHeader(outcome.journalPath).ChangedNothing(), c.rolledBack);
    std::string states;
    for (const JournalEntry& entry : journal.entries) states += static_cast<char>(entry.state);
    EXPECT_EQ(states, c.rolledBack ? "PPPPPPP" : "DDDDDDP");

    EXPECT_EQ(ApplyNewNames(rows), 1);
    EXPECT_EQ(files.Read(), after);
    EXPECT_EQ(Marks(rows), ".......X");
  }
}

// More folders than are held open at once, each met twice, far apart.
TEST_F(ApplyTest, ManyFoldersMetInTurn) {
  Snapshot before, after;
  for (int pass = 0; pass < 2; ++pass)
    for (int f = 0; f < 100; ++f) {
      const std::string sub = "d" + std::to_string(f) + "/";
      const std::string name = pass == 0 ? "a" : "b";
      before[sub] = after[sub] = "";
      before[sub + name] = after[sub + name + "1"] = sub + name;
      AddRow(list, folder, sub + name, name + "1");
    }
  folder.Create(before);
  EXPECT_EQ(ApplyNewNames(list), 0);
  EXPECT_EQ(folder.Read(), after);
}

// Another process creates a file at a name the plan counted on as free: that rename fails, the
// rows waiting on it fail, and the file under a temporary name stays there when its old name
// is taken too; nothing is replaced.
TEST_F(ApplyTest, AFileCreatedDuringTheApplyIsNeverReplaced) {
  folder.Create({{"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}});
  AddRow(list, folder, "a", "b");  // a swap: a goes to a temporary name first
  AddRow(list, folder, "b", "a");
  AddRow(list, folder, "x", "y");  // a chain: y goes first
  AddRow(list, folder, "y", "z");
  std::vector<int> rows;
  ApplyNewNames(list, [&](int row) {
    rows.push_back(row);
    if (rows.size() == 3) folder.Create({{"a", "racer"}});  // as row 2 takes a's old name
    if (row == 4) folder.Create({{"z", "racer"}});
  });
  EXPECT_EQ(rows, (std::vector<int>{1, 1, 2, 4, 3}));
  EXPECT_EQ(Marks(list), "XXXX");
  EXPECT_EQ(list.Cells(DiskNameColumn, 1), ".varnel-tmp-1");
  EXPECT_EQ(list.Cells(DiskNameColumn, 2), "b");
  EXPECT_EQ(folder.Read(), (Snapshot{{".varnel-tmp-1", "A"},
                                     {"a", "racer"},
                                     {"b", "B"},
                                     {"x", "X"},
                                     {"y", "Y"},
                                     {"z", "racer"}}));
}

TEST_F(ApplyTest, FileMovedAwayFailsOnEveryApply) {
  folder.Create({{"a", "A"}});
  AddRow(list, folder, "a", "b");
  ASSERT_EQ(std::rename(folder.At("a").c_str(), folder.At("elsewhere").c_str()), 0);
  for (int apply = 0; apply < 2; ++apply) {
    EXPECT_EQ(ApplyNewNames(list), 1);
    EXPECT_EQ(Marks(list), "X");
  }
  EXPECT_EQ(folder.Read(), (Snapshot{{"elsewhere", "A"}}));
}

// The second apply hands every row over with equal old and new paths.
TEST_F(ApplyTest, ApplyAgainAfterSuccessKeepsEverything) {
  folder.Create({{"a", "A"}, {"b", "B"}});
  AddRow(list, folder, "a", "a1");
  AddRow(list, folder, "b", "b1");
  ASSERT_EQ(ApplyNewNames(list), 0);
  EXPECT_EQ(ApplyNewNames(list), 0);
  EXPECT_EQ(Marks(list), "..");
  EXPECT_EQ(folder.Read(), (Snapshot{{"a1", "A"}, {"b1", "B"}}));
}

TEST_F(ApplyTest, RevertThenApplyRestoresIntakeNames) {
  folder.Create({{"a", "A"}, {"b", "B"}});
  AddRow(list, folder, "a", "a1");
  AddRow(list, folder, "b", "b1");
  ASSERT_EQ(ApplyNewNames(list), 0);
  list.Revert();
  EXPECT_EQ(ApplyNewNames(list), 0);
  EXPECT_EQ(Marks(list), "..");
  EXPECT_EQ(list.Cells(DiskNameColumn, 1), "a");
  EXPECT_EQ(folder.Read(), (Snapshot{{"a", "A"}, {"b", "B"}}));
}

TEST_F(ApplyTest, ReportsRowOneThenEveryInUseRow) {
  folder.Create({{"a", "A"}, {"b", "B"}, {"c", "C"}});
  AddRow(list, folder, "a", "a1");
  AddRow(list, folder, "b", "b1");
  AddRow(list, folder, "c", "c1");
  list.SetCells(NewNameColumn, 2, "");  // free now: skipped
  std::vector<int> rows;
  EXPECT_EQ(ApplyNewNames(list, [&](int row) { rows.push_back(row); }), 0);
  EXPECT_EQ(rows, (std::vector<int>{1, 1, 3}));
  EXPECT_EQ(folder.Read(), (Snapshot{{"a1", "A"}, {"b", "B"}, {"c1", "C"}}));
}

TEST_F(ApplyTest, ReportsRowOneWhenNoRowIsInUse) {
  std::vector<int> rows;
  EXPECT_EQ(ApplyNewNames(list, [&](int row) { rows.push_back(row); }), 0);
  EXPECT_EQ(rows, std::vector<int>{1});
}

// The window may run while it shows the current row, so a row's fields count as they are after.
TEST_F(ApplyTest, ReadsTheRowAfterReportingIt) {
  folder.Create({{"a", "A"}});
  AddRow(list, folder, "a", "early");
  ApplyNewNames(list, [&](int row) {
    if (row == 1) list.SetCells(NewNameColumn, 1, "late");
  });
  EXPECT_EQ(list.Cells(DiskNameColumn, 1), "late");
  EXPECT_EQ(folder.Read(), (Snapshot{{"late", "A"}}));
}

}  // namespace
}  // namespace varnel
