// SPDX-License-Identifier: GPL-3.0-or-later
// The list keeps a row's alike names in the same bytes and its folder and status in shared pools;
// from outside it must behave exactly like five plain strings a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "filelist/FileList.h"
#include "filelist/NameCompare.h"
#include "TestLists.h"

namespace varnel {
namespace {

using test::WindowsRules;
using PlainRow = std::array<std::string, kColumnCount>;

// The list as five strings a row, written the obvious way.
class PlainList {
 public:
  std::vector<PlainRow> rows = std::vector<PlainRow>(2);

  int FirstFreeRow() const {
    for (int row = 1; row < static_cast<int>(rows.size()); ++row)
      if (!FileList::IsInUseName(rows[row][NewNameColumn])) return row;
    return static_cast<int>(rows.size());
  }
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
  void RemoveRow(int row) {
    if (rows.size() == 2)
      rows[1] = PlainRow{};
    else
      rows.erase(rows.begin() + row);
  }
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
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      const int c = CompareNames(data[a][NewNameColumn], data[b][NewNameColumn]);
      return ascending ? c < 0 : c > 0;
    });
    for (std::size_t i = 0; i < order.size(); ++i)
      for (int column = NewNameColumn; column < kColumnCount; ++column)
        rows[i + 1][column] = data[order[i]][column];
  }
};

void ExpectSame(const FileList& list, const PlainList& plain, int step) {
  ASSERT_EQ(list.RowCount(), static_cast<int>(plain.rows.size())) << "after step " << step;
  for (int row = 0; row < list.RowCount(); ++row)
    for (int column = 0; column < kColumnCount; ++column)
      ASSERT_EQ(list.Cells(column, row), plain.rows[row][column])
          << "column " << column << " row " << row << " after step " << step;
}

TEST(FileListStorageTest, BehavesLikePlainRowsUnderRandomWork) {
  // Names longer than a string holds inline, so that shared and own strings both occur.
  const std::string texts[] = {"",
                               "X",
                               "\t",
                               " ",
                               "a",
                               "photo-2024-with-a-long-name.jpg",
                               "another-long-name-of-a-holiday.png",
                               "\xC7\xD1\xB1\xDB"};
  const std::string folders[] = {"C:\\photos\\", "D:\\", "", "C:\\a-rather-long-folder\\"};
  std::mt19937 random(2024);
  const auto pick = [&](int below) {
    return std::uniform_int_distribution<int>(0, below - 1)(random);
  };
  FileList list(WindowsRules());
  PlainList plain;
  const auto dataRow = [&] { return 1 + pick(list.RowCount() - 1); };

  for (int step = 0; step < 2000; ++step) {
    const int row = dataRow();
    switch (pick(12)) {
      case 0:
      case 1:
      case 2: {
        // Rows grow past one word of the free-row index.
        for (int n = pick(30); n >= 0; --n) {
          const std::string& folder = folders[pick(std::size(folders))];
          const std::string& name = texts[pick(std::size(texts))];
          const int expected = plain.FirstFreeRow();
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
  for (int held = 0; held < kColumnCount; ++held) {
    for (int written = 0; written < kColumnCount; ++written) {
      if (held == written) continue;
      FileList list(WindowsRules());
      list.AddFile("C:\\photos\\" + name);
      list.SetCells(StatusColumn, 1, "X");
      const std::string before(list.Cells(held, 1));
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
  EXPECT_EQ(copy.AddFile("C:\\photos\\c.jpg"), 2);
  EXPECT_EQ(copy.Cells(FolderColumn, 2), "C:\\photos\\");
  list = copy;
  EXPECT_EQ(list.Cells(StatusColumn, 1), "failed: busy");
  list.SetCells(FolderColumn, 2, "E:\\");
  EXPECT_EQ(copy.Cells(FolderColumn, 2), "C:\\photos\\");
}

// The ways two names of a row come to share their bytes, each followed by a write of one of
// them or of the third: the others keep their texts, and a view of them held across the write.
TEST(FileListStorageTest, SharedNamesKeepTheirTextWhenASiblingIsWritten) {
  const std::string name = "photo-2024-with-a-long-name.jpg";
  const std::string longName(700, 'L');  // beyond the store's size classes
  struct Setup {
    const char* what;
    std::function<void(FileList&)> run;
  };
  const std::vector<Setup> setups = {
      {"a file added", [&](FileList& list) { list.AddFile("C:\\photos\\" + name); }},
      {"a long name added", [&](FileList& list) { list.AddFile("C:\\photos\\" + longName); }},
      {"applied",
       [&](FileList& list) {
         list.AddFile("C:\\photos\\" + name);
         list.SetCells(NewNameColumn, 1, "renamed-" + name);
         list.SetDiskNameToNewName(1);
       }},
      {"reverted",
       [&](FileList& list) {
         list.AddFile("C:\\photos\\" + name);
         list.SetCells(NewNameColumn, 1, longName);
         list.Revert();
       }},
      {"written alike",
       [&](FileList& list) {
         list.AddFile("C:\\photos\\" + name);
         list.SetCells(IntakeNameColumn, 1, longName);
         list.SetCells(DiskNameColumn, 1, "other-" + name);
         list.SetCells(NewNameColumn, 1, longName);
       }},
  };
  const int names[] = {NewNameColumn, DiskNameColumn, IntakeNameColumn};
  for (const Setup& setup : setups) {
    for (const int written : names) {
      for (const std::string& text : {std::string("short"), name + "-2", longName + "-2"}) {
        FileList list(WindowsRules());
        setup.run(list);
        std::vector<std::string> expected;
        std::vector<std::string_view> views;
        for (const int column : names) {
          expected.emplace_back(list.Cells(column, 1));
          views.push_back(list.Cells(column, 1));
        }
        list.SetCells(written, 1, text);
        for (std::size_t i = 0; i < std::size(names); ++i) {
          const std::string trace = std::string(setup.what) + ", column " +
                                    std::to_string(names[i]) + " held, column " +
                                    std::to_string(written) + " written";
          if (names[i] == written) {
            EXPECT_EQ(list.Cells(written, 1), text) << trace;
          } else {
            EXPECT_EQ(views[i], expected[i]) << trace;
            EXPECT_EQ(list.Cells(names[i], 1), expected[i]) << trace;
          }
        }
      }
    }
  }
}

// A name written from a part of a field of the same row, its own included, in place and into
// new space alike.
TEST(FileListStorageTest, NameWrittenFromAViewOfItsOwnRow) {
  const std::string longName(600, 'x');
  struct Case {
    const char* what;
    int to;
    int from;
    std::size_t start;
    std::size_t length;
  };
  const Case cases[] = {
      // Its own name: the same size class, a smaller one, a longer name into a short one.
      {"own tail, same class", NewNameColumn, NewNameColumn, 1, 29},
      {"own head, smaller class", NewNameColumn, NewNameColumn, 0, 3},
      {"own middle of a long name", DiskNameColumn, DiskNameColumn, 5, 520},
      {"own long name shortened", DiskNameColumn, DiskNameColumn, 100, 10},
      // A sibling's bytes.
      {"part of a sibling", NewNameColumn, IntakeNameColumn, 2, 20},
      {"a sibling whole", DiskNameColumn, IntakeNameColumn, 0, std::string::npos},
  };
  for (const Case& c : cases) {
    FileList list(WindowsRules());
    list.AddFile("C:\\photos\\photo-2024-with-a-long-name.jpg");
    list.SetCells(NewNameColumn, 1, "another-long-name-of-a-holiday.png");
    list.SetCells(DiskNameColumn, 1, longName + "disk");
    const std::string intake(list.Cells(IntakeNameColumn, 1));
    const std::string expected = std::string(list.Cells(c.from, 1)).substr(c.start, c.length);
    list.SetCells(c.to, 1, list.Cells(c.from, 1).substr(c.start, c.length));
    EXPECT_EQ(list.Cells(c.to, 1), expected) << c.what;
    if (c.to != IntakeNameColumn) {
      EXPECT_EQ(list.Cells(IntakeNameColumn, 1), intake) << c.what;
    }
  }
}

TEST(FileListStorageTest, NameRewrittenAgainAndAgainReusesItsSpace) {
  FileList list(WindowsRules());
  for (int i = 0; i < 100; ++i) list.AddFile("C:\\photos\\photo-" + std::to_string(i) + ".jpg");
  // Every size from 1 to 700 bytes in turn, through every class and beyond: without reuse the
  // rounds would take about 35 MB.
  const auto rewrite = [&](int from, int to) {
    for (int round = from; round < to; ++round) {
      const std::size_t size = 1 + round % 700;
      list.SetCells(NewNameColumn, 1 + round % 100, std::string(size, 'a' + round % 26));
    }
  };
  rewrite(0, 7000);
  const std::size_t settled = list.NameBytesHeld();
  rewrite(7000, 100000);
  // Only the long names held at the moment, each in space of its own, come and go.
  EXPECT_LE(list.NameBytesHeld(), settled + 100 * 700);
  EXPECT_LT(settled, std::size_t{4} << 20);
  list.Clear();
  EXPECT_EQ(list.NameBytesHeld(), 0u);
}

TEST(FileListStorageTest, CopyHoldsItsNamesOfItsOwn) {
  const std::string longName(900, 'L');
  auto list = std::make_unique<FileList>(WindowsRules());
  for (int i = 0; i < 50; ++i) list->AddFile("C:\\photos\\photo-" + std::to_string(i) + ".jpg");
  list->SetCells(NewNameColumn, 2, longName);
  list->SetDiskNameToNewName(2);
  list->SetCells(IntakeNameColumn, 3, "an-intake-name-of-some-length.jpg");
  FileList copy = *list;
  const auto columnsOf = [](const FileList& of) {
    std::vector<std::string> fields;
    for (int row = 1; row < of.RowCount(); ++row)
      for (int column = 0; column < kColumnCount; ++column)
        fields.emplace_back(of.Cells(column, row));
    return fields;
  };
  const std::vector<std::string> before = columnsOf(copy);
  EXPECT_EQ(before, columnsOf(*list));

  // The copy's writes leave the original alone.
  copy.SetCells(DiskNameColumn, 2, "elsewhere");
  EXPECT_EQ(list->Cells(DiskNameColumn, 2), longName);
  copy.SetCells(DiskNameColumn, 2, longName);

  // The original's writes, its clearing and its end leave the copy alone.
  for (int row = 1; row < list->RowCount(); ++row)
    for (const int column : {NewNameColumn, DiskNameColumn, IntakeNameColumn})
      list->SetCells(column, row, "overwritten-" + std::to_string(row));
  EXPECT_EQ(columnsOf(copy), before);
  list->Clear();
  list.reset();
  EXPECT_EQ(columnsOf(copy), before);

  // A moved list keeps its names where they were.
  const std::string_view view = copy.Cells(DiskNameColumn, 2);
  const FileList moved = std::move(copy);
  EXPECT_EQ(view, longName);
  EXPECT_EQ(view.data(), moved.Cells(DiskNameColumn, 2).data());
}

}  // namespace
}  // namespace varnel
