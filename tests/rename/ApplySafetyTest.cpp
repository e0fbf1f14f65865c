// Whatever names the rows ask for, an apply never loses or overwrites a file, and every row's
// mark tells the truth about the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Apply.h"
#include "FileList.h"
#include "TempFolder.h"

namespace varnel {
namespace {

constexpr int kFiles = 200;
constexpr int kRounds = 6;

// Gives every row a new name that is likely to cause trouble: its own name, a name another row
// has on disk, a swap with another row, a name from a small pool that several rows draw, or a
// fresh one.
void ChooseNewNames(FileList& list, std::mt19937& random, int round) {
  std::uniform_int_distribution<int> anyRow(1, kFiles), kind(0, 4), pool(0, kFiles / 4);
  for (int row = 1; row <= kFiles; ++row) {
    const int other = anyRow(random);
    switch (kind(random)) {
      case 0:
        list.SetCells(NewNameColumn, row, list.Cells(DiskNameColumn, row));
        break;
      case 1:
        list.SetCells(NewNameColumn, row, list.Cells(DiskNameColumn, other));
        break;
      case 2:
        list.SetCells(NewNameColumn, row, list.Cells(DiskNameColumn, other));
        list.SetCells(NewNameColumn, other, list.Cells(DiskNameColumn, row));
        break;
      case 3:
        list.SetCells(NewNameColumn, row, "pool-" + std::to_string(pool(random)));
        break;
      default:
        list.SetCells(NewNameColumn, row,
                      "fresh-" + std::to_string(round) + "-" + std::to_string(row));
    }
  }
}

// What the apply must do, worked out on a model of the folder: rows in order, each rename
// refused when its target is taken, unless it is the row's own name.
std::string ExpectedMarks(const FileList& list, Snapshot& model) {
  std::string marks;
  for (int row = 1; row < list.RowCount(); ++row) {
    const std::string& from = list.Cells(DiskNameColumn, row);
    const std::string& to = list.Cells(NewNameColumn, row);
    if (from == to) {
      marks += '.';
    } else if (model.contains(to) || !model.contains(from)) {
      marks += 'X';
    } else {
      model[to] = std::move(model.extract(from).mapped());
      marks += '.';
    }
  }
  return marks;
}

std::vector<std::string> Contents(const Snapshot& snapshot) {
  std::vector<std::string> contents;
  for (const auto& [name, content] : snapshot) contents.push_back(content);
  std::ranges::sort(contents);
  return contents;
}

TEST(ApplySafetyTest, RandomNamesNeverLoseAFile) {
  TempFolder folder;
  Snapshot files;
  for (int i = 0; i < kFiles; ++i)
    files["file-" + std::to_string(i)] = "content " + std::to_string(i);
  folder.Create(files);
  FileList list;
  std::vector<std::string> contentOfRow(kFiles + 1);  // each row stands for one file throughout
  for (const auto& [name, content] : files) contentOfRow[list.AddFile(folder.At(name))] = content;
  const std::vector<std::string> allContents = Contents(files);

  std::mt19937 random(20240917);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ChooseNewNames(list, random, round);
    Snapshot model = folder.Read();
    const std::string expected = ExpectedMarks(list, model);

    const int failures = ApplyNewNames(list);

    std::string marks;
    for (int row = 1; row <= kFiles; ++row) {
      const std::string& status = list.Cells(StatusColumn, row);
      marks += status.empty() ? "." : status;
      if (status.empty()) {
        EXPECT_EQ(list.Cells(DiskNameColumn, row), list.Cells(NewNameColumn, row));
      }
    }
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(failures, std::ranges::count(marks, 'X'));
    const Snapshot now = folder.Read();
    EXPECT_EQ(now, model);
    EXPECT_EQ(Contents(now), allContents);
    for (int row = 1; row <= kFiles; ++row) {
      const auto file = now.find(list.Cells(DiskNameColumn, row));
      ASSERT_NE(file, now.end()) << "row " << row;
      EXPECT_EQ(file->second, contentOfRow[row]) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace varnel
