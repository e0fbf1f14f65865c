#include "Apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "FileList.h"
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
    {"names that are not UTF-8",
     {{"\xff\xfe.txt", "A"}},
     {{"\xff\xfe.txt", "\xfe\xff.txt"}},
     ".",
     {{"\xfe\xff.txt", "A"}}},

    // Refused rows keep their file; the rows below still go on
    {"a target that exists",
     {{"a", "A"}, {"b", "B"}, {"c", "C"}},
     {{"a", "b"}, {"c", "d"}},
     "X.",
     {{"a", "A"}, {"b", "B"}, {"d", "C"}}},
    {"a swap", {{"a", "A"}, {"b", "B"}}, {{"a", "b"}, {"b", "a"}}, "XX", {{"a", "A"}, {"b", "B"}}},
    {"a chain whose next name is still taken",
     {{"a", "A"}, {"b", "B"}},
     {{"a", "b"}, {"b", "c"}},
     "X.",
     {{"a", "A"}, {"c", "B"}}},
    {"the same file added twice", {{"a", "A"}}, {{"a", "b"}, {"a", "c"}}, ".X", {{"b", "A"}}},
    {"a file that is gone", {}, {{"gone", "back"}}, "X", {}},
    {"a row that never held a file", {}, {{"", "typed"}}, "X", {}},
    {"a name longer than NAME_MAX", {{"a", "A"}}, {{"a", std::string(300, 'n')}}, "X",
     {{"a", "A"}}},
    {"a slash into a folder that does not exist", {{"a", "A"}}, {{"a", "nope/a"}}, "X",
     {{"a", "A"}}},
};

TEST(ApplyCasesTest, Cases) {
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
      EXPECT_EQ(list.Cells(DiskNameColumn, row), renamed ? plan.newName : plan.added)
          << "row " << row;
    }
    EXPECT_EQ(folder.Read(), c.after);
  }
}

class ApplyTest : public ::testing::Test {
 protected:
  TempFolder folder;
  FileList list;
};

TEST_F(ApplyTest, ChainCompletesOnTheNextApply) {
  folder.Create({{"a", "A"}, {"b", "B"}});
  AddRow(list, folder, "a", "b");
  AddRow(list, folder, "b", "c");
  EXPECT_EQ(ApplyNewNames(list), 1);
  EXPECT_EQ(ApplyNewNames(list), 0);
  EXPECT_EQ(Marks(list), "..");
  EXPECT_EQ(folder.Read(), (Snapshot{{"b", "A"}, {"c", "B"}}));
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
