// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FileList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TestLists.h"

namespace varnel {
namespace {

using test::ColumnOf;
using test::ListWithNames;
using test::NewNames;
using test::WindowsRules;
using Names = std::vector<std::string>;

// Each test starts from a fresh list under Windows rules: header row 0 and one empty data row, so
// RowCount is 2.
class FileListTest : public ::testing::Test {
 protected:
  FileList list_{WindowsRules()};
};

// ---- Start state, AddFile, Clear ----

TEST_F(FileListTest, StartsWithOneEmptyDataRow) {
  EXPECT_EQ(list_.RowCount(), 2);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < kColumnCount; ++column)
      EXPECT_EQ(list_.Cells(column, row), "") << column << "," << row;
  EXPECT_FALSE(list_.InUse(1));
}

TEST_F(FileListTest, FirstAddFillsRowOneAndSecondAppends) {
  // The first add fills the empty row 1 instead of appending, so RowCount stays 2; the name goes
  // into the new, disk and intake columns alike, and status stays empty.
  EXPECT_EQ(list_.AddFile("C:\\photos\\a.jpg"), 1);
  EXPECT_EQ(list_.RowCount(), 2);
  EXPECT_EQ(list_.Cells(StatusColumn, 1), "");
  EXPECT_EQ(list_.Cells(NewNameColumn, 1), "a.jpg");
  EXPECT_EQ(list_.Cells(DiskNameColumn, 1), "a.jpg");
  EXPECT_EQ(list_.Cells(FolderColumn, 1), "C:\\photos\\");
  EXPECT_EQ(list_.Cells(IntakeNameColumn, 1), "a.jpg");

  EXPECT_EQ(list_.AddFile("C:\\photos\\trip"), 2);
  EXPECT_EQ(list_.RowCount(), 3);
  EXPECT_EQ(list_.Cells(NewNameColumn, 2), "trip");
  EXPECT_EQ(list_.Cells(FolderColumn, 2), "C:\\photos\\");
  // An add never writes the header row 0.
  for (int column = 0; column < kColumnCount; ++column) EXPECT_EQ(list_.Cells(column, 0), "");
}

TEST_F(FileListTest, FreeRowBetweenInUseRowsIsFilledBeforeAppending) {
  for (const char* path : {"C:\\a", "C:\\b", "C:\\c"}) list_.AddFile(path);
  // Emptying row 2's new name frees it, so the next add fills row 2 and the count stays 4.
  list_.SetCells(NewNameColumn, 2, "");
  EXPECT_EQ(list_.AddFile("D:\\new\\d.txt"), 2);
  EXPECT_EQ(list_.RowCount(), 4);
  EXPECT_EQ(NewNames(list_), (Names{"a", "d.txt", "c"}));
  EXPECT_EQ(list_.Cells(DiskNameColumn, 2), "d.txt");
  EXPECT_EQ(list_.Cells(FolderColumn, 2), "D:\\new\\");
  EXPECT_EQ(list_.Cells(IntakeNameColumn, 2), "d.txt");
}

TEST_F(FileListTest, ReusedRowKeepsItsStatusMark) {
  list_.AddFile("C:\\a");
  list_.SetCells(StatusColumn, 1, "X");
  // A tab-first new name frees the row, but a reuse writes only folder and names, so row 1 keeps
  // its "X" status.
  list_.SetCells(NewNameColumn, 1, "\tgone");
  EXPECT_EQ(list_.AddFile("C:\\b"), 1);
  EXPECT_EQ(list_.Cells(StatusColumn, 1), "X");
  EXPECT_EQ(list_.Cells(NewNameColumn, 1), "b");
}

TEST_F(FileListTest, PathEndingInSeparatorWritesAFreeRow) {
  // "C:\\" splits into folder "C:\\" and an empty name, so row 1 is written yet stays free and the
  // next add lands on it again.
  EXPECT_EQ(list_.AddFile("C:\\"), 1);
  EXPECT_EQ(list_.Cells(FolderColumn, 1), "C:\\");
  EXPECT_EQ(list_.Cells(NewNameColumn, 1), "");
  EXPECT_FALSE(list_.InUse(1));
  EXPECT_EQ(list_.AddFile("C:\\a"), 1);
  EXPECT_EQ(list_.RowCount(), 2);
}

TEST_F(FileListTest, SamePathTwiceGivesTwoRows) {
  // Adds are not de-duplicated: the same path fills two identical rows.
  EXPECT_EQ(list_.AddFile("C:\\a.txt"), 1);
  EXPECT_EQ(list_.AddFile("C:\\a.txt"), 2);
  for (int column = 0; column < kColumnCount; ++column)
    EXPECT_EQ(list_.Cells(column, 1), list_.Cells(column, 2));
}

TEST_F(FileListTest, ClearEmptiesEverythingAndTheNextAddTakesRowOne) {
  for (const char* path : {"C:\\a", "C:\\b", "C:\\c"}) list_.AddFile(path);
  list_.SetCells(StatusColumn, 1, "X");
  list_.SetCells(StatusColumn, 3, "X");
  // Clear drops rows and statuses alike, back to the start state.
  list_.Clear();
  EXPECT_EQ(list_.RowCount(), 2);
  for (int column = 0; column < kColumnCount; ++column) EXPECT_EQ(list_.Cells(column, 1), "");
  EXPECT_EQ(list_.AddFile("C:\\d"), 1);
  EXPECT_EQ(list_.RowCount(), 2);
  EXPECT_EQ(list_.Cells(StatusColumn, 1), "");
}

// ---- In-use test ----

TEST(InUseTest, Table) {
  // A name is in use unless it is empty or its first byte is below 0x20, so " " (0x20), 0x7F and
  // any byte from 0x80 count as in use.
  const struct {
    std::string name;
    bool inUse;
  } cases[] = {
      {"", false},
      {" ", true},
      {"a.jpg", true},
      {"\t", false},
      {"\tabc", false},
      {"\x1F", false},
      {std::string("\0a", 2), false},
      {"\x7F", true},
      {"\x80", true},
      {"\xC7\xD1\xB1\xDB", true},  // a Korean word in code page 949
      {"\xFF", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileList::IsInUseName(c.name), c.inUse) << "name " << c.name;
    // Each name is checked through the static test and through a row of a real list.
    FileList list = ListWithNames({c.name});
    EXPECT_EQ(list.InUse(1), c.inUse) << "name " << c.name;
  }
}

// ---- Sweep and revert ----

TEST(SweepTest, VisitsEveryInUseRowOnceInOrder) {
  FileList list = ListWithNames({"a", "", " ", "\tb", "\x80", "c"});
  std::vector<int> visited;
  list.Sweep([&](int row) { visited.push_back(row); });
  // Row 2 (empty) and row 4 (tab first) are free and skipped.
  EXPECT_EQ(visited, (std::vector<int>{1, 3, 5, 6}));
}

TEST(RevertTest, RestoresIntakeNamesOfInUseRowsOnly) {
  FileList list(WindowsRules());
  for (const char* path : {"C:\\a", "C:\\b", "C:\\c"}) list.AddFile(path);
  list.SetCells(NewNameColumn, 1, "renamed");
  list.SetCells(DiskNameColumn, 1, "renamed");  // as after an apply
  list.SetCells(StatusColumn, 1, "X");
  list.SetCells(NewNameColumn, 2, "");
  list.SetCells(NewNameColumn, 3, "\tc2");
  // Revert copies intake to new name on in-use rows only: row 1 goes back to "a", while free rows
  // 2 and 3 keep "" and "\tc2"; disk names and status are untouched.
  list.Revert();
  EXPECT_EQ(NewNames(list), (Names{"a", "", "\tc2"}));
  EXPECT_EQ(ColumnOf(list, DiskNameColumn), (Names{"renamed", "b", "c"}));
  EXPECT_EQ(list.Cells(StatusColumn, 1), "X");
}

// ---- The free-row index against a plain scan from row 1 ----

int FirstFreeRowByScan(const FileList& list) {
  // Reference answer: the lowest free data row, else RowCount, meaning the add appends.
  for (int row = 1; row < list.RowCount(); ++row)
    if (!list.InUse(row)) return row;
  return list.RowCount();
}

// Random edits, adds, removals, moves, sorts, reverts and clears work on the free-row bookkeeping;
// after each step an add must take the row the scan finds.
TEST(FreeRowIndexTest, AddFileAlwaysTakesTheRowAScanWouldFind) {
  const std::string names[] = {"", " ", "\t", "a", "b", "\x80", "1"};
  std::mt19937 random(12345);
  const auto pick = [&](int below) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, below - 1)(random));
  };
  const auto dataRow = [&](const FileList& list) { return 1 + pick(list.RowCount() - 1); };

  FileList list(WindowsRules());
  for (int step = 0; step < 3000; ++step) {
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
        list.SetCells(NewNameColumn, dataRow(list), names[pick(std::size(names))]);
        break;
      case 3:
        // A path ending in the separator adds a free row, so adds can leave holes too.
        list.AddFile(pick(2) ? "C:\\f\\name" : "C:\\f\\");
        break;
      case 4:
        list.RemoveRow(dataRow(list));
        break;
      case 5:
        list.MoveRow(dataRow(list), dataRow(list));
        break;
      case 6:
        list.SortRows(pick(2) == 0);
        break;
      case 7:
        list.Revert();
        break;
      case 8:
        list.SetCells(IntakeNameColumn, dataRow(list), names[pick(std::size(names))]);
        break;
      default:
        if (pick(20) == 0) list.Clear();
        break;
    }
    const int expected = FirstFreeRowByScan(list);
    // The probing add runs on a copy, so the list under test goes on unchanged.
    FileList probe = list;
    ASSERT_EQ(probe.AddFile("C:\\probe"), expected) << "after step " << step;
  }
}

}  // namespace
}  // namespace varnel
