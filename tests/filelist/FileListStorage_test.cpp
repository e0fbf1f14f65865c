// The list keeps a row's alike names in one string and its folder and status in shared pools;
// from outside it must behave exactly like five plain strings a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "FileList.h"
#include "NameCompare.h"
#include "TestLists.h"

namespace varnel {
namespace {

using test::WindowsRules;
using PlainRow = std::array<std::string, kColumnCount>;

// The list as five strings a row, written the obvious way.
class PlainList {
 public:
  // Starts with row 0 and one empty data row, the same shape FileList is compared against in
  // ExpectSame.
  std::vector<PlainRow> rows = std::vector<PlainRow>(2);

  // Returns the first data row whose new name IsInUseName rejects, or the row count when none is
  // free; the caller appends a row in that case.
  int FirstFreeRow() const {
    for (int row = 1; row < static_cast<int>(rows.size()); ++row)
      if (!FileList::IsInUseName(rows[row][NewNameColumn])) return row;
    return static_cast<int>(rows.size());
  }
  // Sets the three name columns to the same name and sets the folder; a reused row keeps whatever
  // its other columns, such as status, held before.
  void AddFile(const std::string& folder, const std::string& name) {
    const int row = FirstFreeRow();
    if (row == static_cast<int>(rows.size())) rows.emplace_back();
    rows[row][NewNameColumn] = rows[row][DiskNameColumn] = rows[row][IntakeNameColumn] = name;
    rows[row][FolderColumn] = folder;
  }
  void Revert() {
    for (std::size_t row = 1; row < rows.size(); ++row)
      if (FileList::IsInUseName(rows[row][NewNameColumn]))
        rows[row][NewNameColumn] = rows[row][IntakeNameColumn];
  }
  // With a single data row left, the row is blanked rather than erased, so there is always at
  // least one data row and dataRow below never picks from an empty range.
  void RemoveRow(int row) {
    if (rows.size() == 2)
      rows[1] = PlainRow{};
    else
      rows.erase(rows.begin() + row);
  }
  // The target index counts rows after the removal; with rows 0..4, moving 1 to 3 erases it to
  // give 0,2,3,4 and inserts it to give 0,2,3,1,4.
  void MoveRow(int from, int to) {
    const PlainRow moved = rows[from];
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, moved);
  }
  // The order SortRows promises; equal names may land either way, so the test gives the
  // rows distinct new names before it sorts.
  void SortRows(bool ascending) {
    std::vector<PlainRow> data(rows.begin() + 1, rows.end());
    std::vector<int> order(data.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices into the data rows, leaving row 0 in place; descending compares with c > 0
    // instead of reversing the ascending order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const int c = CompareNames(data[a][NewNameColumn], data[b][NewNameColumn]);
      return ascending ? c < 0 : c > 0;
    });
    for (std::size_t i = 0; i < order.size(); ++i)
      for (int column = NewNameColumn; column < kColumnCount; ++column)
        rows[i + 1][column] = data[order[i]][column];
  }
};

// ASSERT_EQ here returns only from this helper, so the caller checks HasFatalFailure to stop the
// run.
void ExpectSame(const FileList& list, const PlainList& plain, int step) {
  ASSERT_EQ(list.RowCount(), static_cast<int>(plain.rows.size())) << "after step " << step;
  for (int row = 0; row < list.RowCount(); ++row)
    for (int column = 0; column < kColumnCount; ++column)
      ASSERT_EQ(list.Cells(column, row), plain.rows[row][column])
          << "column " << column << " row " << row << " after step " << step;
}

TEST(FileListStorageTest, BehavesLikePlainRowsUnderRandomWork) {
  // Names longer than a string holds inline, so that shared and own strings both occur.
  const std::string texts[] = {"",  "X", "\t", " ", "a", "photo-2024-with-a-long-name.jpg",
                               "another-long-name-of-a-holiday.png", "\xC7\xD1\xB1\xDB"};
  const std::string folders[] = {"C:\\photos\\", "D:\\", "", "C:\\a-rather-long-folder\\"};
  // A fixed seed makes every run replay the same 2000 steps.
  std::mt19937 random(2024);
  const auto pick = [&](int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random);
  };
  FileList list(WindowsRules());
  PlainList plain;
  // Picks a data row from 1 to RowCount() - 1; with RowCount() 2, pick(1) yields 0 and the row is
  // 1.
  const auto dataRow = [&] { return 1 + pick(list.RowCount() - 1); };

  for (int step = 0; step < 2000; ++step) {
    const int row = dataRow();
    // Out of twelve values, three add files, four write a cell and one each reverts, removes,
    // moves or sorts; the rest rarely clear.
    switch (pick(12)) {
      case 0:
      case 1:
      case 2: {
        // Rows grow past one word of the free-row index.
        for (int n = pick(30); n >= 0; --n) {
          const std::string& folder = folders[pick(std::size(folders))];
          const std::string& name = texts[pick(std::size(texts))];
          const int expected = plain.FirstFreeRow();
          // The list gets one joined path and must split it into folder and name itself, while the
          // plain list is given both parts.
          ASSERT_EQ(list.AddFile(folder + name), expected) << "after step " << step;
          plain.AddFile(folder, name);
        }
        break;
      }
      case 3:
      case 4:
      case 5:
      case 6: {
        const int column = pick(kColumnCount);
        // The folder column is only ever given folder texts.
        const std::string& text = column == FolderColumn ? folders[pick(std::size(folders))]
                                                         : texts[pick(std::size(texts))];
        list.SetCells(column, row, text);
        plain.rows[row][column] = text;
        break;
      }
      case 7:
        list.Revert();
        plain.Revert();
        break;
      case 8:
        list.RemoveRow(row);
        plain.RemoveRow(row);
        break;
      case 9: {
        const int to = dataRow();
        list.MoveRow(row, to);
        plain.MoveRow(row, to);
        break;
      }
      case 10: {
        for (int r = 1; r < list.RowCount(); ++r) {
          // The row number suffix keeps the new names distinct, so the sorted order is fully
          // determined.
          const std::string name = "n" + std::to_string(pick(1000000)) + "-" + std::to_string(r);
          list.SetCells(NewNameColumn, r, name);
          plain.rows[r][NewNameColumn] = name;
        }
        const bool ascending = pick(2) == 0;
        list.SortRows(ascending);
        plain.SortRows(ascending);
        break;
      }
      default:
        // Clears on about one step in 360, so the list usually grows long.
        if (pick(30) == 0) {
          list.Clear();
          plain = PlainList();
        }
        break;
    }
    ExpectSame(list, plain, step);
    if (HasFatalFailure()) return;
  }
}

TEST(FileListStorageTest, ReferenceToAFieldKeepsItsTextWhileOtherFieldsAreWritten) {
  const std::string name = "photo-2024-with-a-long-name.jpg";
  // Tries each ordered pair of different columns; status is set first so that every held column
  // has text.
  for (int held = 0; held < kColumnCount; ++held) {
    for (int written = 0; written < kColumnCount; ++written) {
      if (held == written) continue;
      FileList list(WindowsRules());
      list.AddFile("C:\\photos\\" + name);
      list.SetCells(StatusColumn, 1, "X");
      const std::string before(list.Cells(held, 1));
      // The view points into the list's storage, and writing another field must not move or
      // overwrite those bytes.
      const std::string_view reference = list.Cells(held, 1);
      list.SetCells(written, 1, "something-else-entirely-and-long");
      EXPECT_EQ(reference, before) << "held " << held << " written " << written;
    }
  }
}

TEST(FileListStorageTest, CopyKeepsItsTextsWhenTheOriginalChanges) {
  FileList list(WindowsRules());
  list.AddFile("C:\\photos\\a.jpg");
  list.SetCells(StatusColumn, 1, "failed: busy");
  FileList copy = list;
  list.Clear();
  list.AddFile("D:\\other\\b.jpg");
  EXPECT_EQ(copy.Cells(FolderColumn, 1), "C:\\photos\\");
  EXPECT_EQ(copy.Cells(StatusColumn, 1), "failed: busy");
  // The copy takes a new row and reuses its own folder text, independent of the cleared original.
  EXPECT_EQ(copy.AddFile("C:\\photos\\c.jpg"), 2);
  EXPECT_EQ(copy.Cells(FolderColumn, 2), "C:\\photos\\");
  list = copy;
  EXPECT_EQ(list.Cells(StatusColumn, 1), "failed: busy");
  // Writing the assigned list must leave the copy it came from unchanged.
  list.SetCells(FolderColumn, 2, "E:\\");
  EXPECT_EQ(copy.Cells(FolderColumn, 2), "C:\\photos\\");
}

}  // namespace
}  // namespace varnel
