// SPDX-License-Identifier: GPL-3.0-or-later
// Removing, moving and sorting rows as the grid does it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/FileList.h"
#include "TestLists.h"

namespace varnel {
namespace {

using test::ColumnOf;
using test::ListWithNames;
using test::NewNames;
using Names = std::vector<std::string>;

// Every row carries its letter in all five fields, so that a test sees whole rows move.
FileList LetterRows(const std::string& letters) {
  // The placeholder names are overwritten in every column. Data rows start at 1, so letter i goes
  // to row i + 1.
  FileList list = ListWithNames(Names(letters.size(), "x"));
  for (std::size_t i = 0; i < letters.size(); ++i)
    for (int column = 0; column < kColumnCount; ++column)
      list.SetCells(column, static_cast<int>(i) + 1, std::string(1, letters[i]));
  return list;
}

// The rows as strings of their five fields, e.g. "aaaaa".
Names RowTexts(const FileList& list) {
  // The fields are joined in column order. An emptied row therefore reads as "".
  Names rows;
  for (int row = 1; row < list.RowCount(); ++row) {
    std::string text;
    for (int column = 0; column < kColumnCount; ++column) text += list.Cells(column, row);
    rows.push_back(text);
  }
  return rows;
}

// ---- RemoveRow ----

TEST(RemoveRowTest, RemovesWholeRowsAndKeepsTheOnlyOneEmptied) {
  FileList list = LetterRows("abc");
  list.RemoveRow(2);
  EXPECT_EQ(RowTexts(list), (Names{"aaaaa", "ccccc"}));
  list.RemoveRow(2);
  EXPECT_EQ(RowTexts(list), (Names{"aaaaa"}));
  // Removing the last data row leaves RowCount at 2, meaning one emptied row rather than none.
  // AddFile then fills that row and returns 1.
  list.RemoveRow(1);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(RowTexts(list), (Names{""}));
  EXPECT_EQ(list.AddFile("C:\\z"), 1);
}

// A row with an empty new name is taken as free. After row 1 goes, the free row moves up from 3 to
// 2. AddFile fills it first and returns 2, then appends at 4.
TEST(RemoveRowTest, RowBelowAFreeRowMovesUpAndStaysTracked) {
  FileList list = ListWithNames({"a", "b", "", "c"});
  list.RemoveRow(1);
  EXPECT_EQ(NewNames(list), (Names{"b", "", "c"}));
  EXPECT_EQ(list.AddFile("C:\\z"), 2);
  EXPECT_EQ(list.AddFile("C:\\y"), 4);
}

// ---- RemoveRows ----

TEST(RemoveRowsTest, Table) {
  const struct {
    std::vector<int> rows;
    Names after;
  } cases[] = {
      // One, several apart, a run, at both ends
      {{2}, {"aaaaa", "ccccc", "ddddd", "eeeee"}},
      {{1, 3, 5}, {"bbbbb", "ddddd"}},
      {{2, 3, 4}, {"aaaaa", "eeeee"}},
      {{1, 5}, {"bbbbb", "ccccc", "ddddd"}},
      // Every row: the list keeps one, emptied
      {{1, 2, 3, 4, 5}, {""}},
      // None
      {{}, {"aaaaa", "bbbbb", "ccccc", "ddddd", "eeeee"}},
  };
  // Row numbers are those before any removal. For {1, 3, 5}, a, c and e go and b and d stay,
  // rather than indices shifting after each removal.
  for (const auto& c : cases) {
    FileList list = LetterRows("abcde");
    list.RemoveRows(c.rows);
    EXPECT_EQ(RowTexts(list), c.after) << testing::PrintToString(c.rows);
  }
}

// Removing old rows 1 and 4 moves the free rows from 2 and 5 to 1 and 3. AddFile fills those two,
// then appends at 4.
TEST(RemoveRowsTest, FreeRowsStayTracked) {
  FileList list = ListWithNames({"a", "", "c", "d", ""});
  list.RemoveRows({1, 4});
  EXPECT_EQ(NewNames(list), (Names{"", "c", ""}));
  EXPECT_EQ(list.AddFile("C:\\y"), 1);
  EXPECT_EQ(list.AddFile("C:\\z"), 3);
  EXPECT_EQ(list.AddFile("C:\\w"), 4);
}

// ---- MoveRow ----

TEST(MoveRowTest, Table) {
  // The moved row is taken out and put back at the target position. That is why {2, 3} and {3, 2}
  // both end as a, c, b, d.
  const struct {
    int from, to;
    Names after;
  } cases[] = {
      {1, 3, {"bbbbb", "ccccc", "aaaaa", "ddddd"}}, {4, 1, {"ddddd", "aaaaa", "bbbbb", "ccccc"}},
      {2, 3, {"aaaaa", "ccccc", "bbbbb", "ddddd"}}, {3, 2, {"aaaaa", "ccccc", "bbbbb", "ddddd"}},
      {2, 2, {"aaaaa", "bbbbb", "ccccc", "ddddd"}},
  };
  for (const auto& c : cases) {
    FileList list = LetterRows("abcd");
    list.MoveRow(c.from, c.to);
    EXPECT_EQ(RowTexts(list), c.after) << c.from << " -> " << c.to;
  }
}

// MoveRow carries the status mark along with its row, unlike SortRows.
TEST(MoveRowTest, CarriesTheStatusMarkAndKeepsFreeRowsTracked) {
  FileList list = ListWithNames({"a", "", "c"});
  list.SetCells(StatusColumn, 1, "X");
  list.MoveRow(1, 3);
  EXPECT_EQ(NewNames(list), (Names{"", "c", "a"}));
  EXPECT_EQ(ColumnOf(list, StatusColumn), (Names{"", "", "X"}));
  EXPECT_EQ(list.AddFile("C:\\z"), 1);
}

// ---- SortRows ----

TEST(SortRowsTest, OrdersNamesWhileStatusMarksStayOnTheirRowNumbers) {
  // The expectations show that ListWithNames gives row n the disk name "dn", intake name "in" and
  // folder "C:\f\". An ascending sort puts "" first and "B" before "a" by bytes, moving every
  // field except the status column.
  FileList list = ListWithNames({"b", "B", "a", ""});
  list.SetCells(StatusColumn, 1, "X");
  list.SetCells(StatusColumn, 4, "X");
  const Names marks{"X", "", "", "X"};

  list.SortRows(true);
  EXPECT_EQ(NewNames(list), (Names{"", "B", "a", "b"}));
  EXPECT_EQ(ColumnOf(list, DiskNameColumn), (Names{"d4", "d2", "d3", "d1"}));
  EXPECT_EQ(ColumnOf(list, FolderColumn), Names(4, "C:\\f\\"));
  EXPECT_EQ(ColumnOf(list, IntakeNameColumn), (Names{"i4", "i2", "i3", "i1"}));
  EXPECT_EQ(ColumnOf(list, StatusColumn), marks);
  EXPECT_EQ(list.AddFile("C:\\z"), 1) << "the empty row went to the top";

  // Row 1 holds the file just added, with intake name "z". Emptying its new name frees it again,
  // and the descending sort then sends it to the bottom.
  list.SetCells(NewNameColumn, 1, "");
  list.SortRows(false);
  EXPECT_EQ(NewNames(list), (Names{"b", "a", "B", ""}));
  EXPECT_EQ(ColumnOf(list, IntakeNameColumn), (Names{"i1", "i3", "i2", "z"}));
  EXPECT_EQ(ColumnOf(list, StatusColumn), marks);
  EXPECT_EQ(list.AddFile("C:\\z"), 4) << "the empty row went to the bottom";
}

// former[k] is the row number that the row now at k + 1 held before the sort. a, b and c came from
// rows 2, 3 and 1.
TEST(SortRowsTest, TellsWhereEachRowCameFrom) {
  FileList list = ListWithNames({"c", "a", "b"});
  std::vector<int> former;
  list.SortRows(true, &former);
  EXPECT_EQ(former, (std::vector<int>{2, 3, 1}));
}

// Numbers come first and are ordered by value, then the date, then file names by bytes, so
// "file10.txt" precedes "file9.txt".
TEST(SortRowsTest, NumbersByValueAndFileNamesByBytes) {
  FileList list = ListWithNames({"file9.txt", "10", "2023-05-01", "file10.txt", "9", "-1"});
  list.SortRows(true);
  EXPECT_EQ(NewNames(list), (Names{"-1", "9", "10", "2023-05-01", "file10.txt", "file9.txt"}));
}

// A single data row is left in place. Its text reads status, new name, disk name, folder and
// intake name in column order.
TEST(SortRowsTest, OneDataRowStaysAsItIs) {
  FileList list = ListWithNames({"a"});
  list.SetCells(StatusColumn, 1, "X");
  list.SortRows(false);
  EXPECT_EQ(RowTexts(list), (Names{"Xad1C:\\f\\i1"}));
}

}  // namespace
}  // namespace varnel
