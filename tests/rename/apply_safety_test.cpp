// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever names the rows ask for, chains and cycles included, an apply never loses or
// overwrites a file, every row's mark tells the truth about the disk, and no row fails without
// a cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "rename/Apply.h"
#include "filelist/FileList.h"
#include "NoReplaceFlagTest.h"
#include "TempFolder.h"

namespace varnel {
namespace {

constexpr int kFiles = 200;
constexpr int kRounds = 6;

// Gives every row a new name that is likely to cause trouble: its own name, a name another row
// has on disk, a swap with another row, a name from a small pool that several rows draw, a
// fresh one, a three-cycle or a chain of three rows.
void ChooseNewNames(FileList& list, std::mt19937& random, int round) {
  std::uniform_int_distribution<int> anyRow(1, kFiles), kind(0, 6), pool(0, kFiles / 4);
  auto take = [&](int row, int from) {
    list.SetCells(NewNameColumn, row, list.Cells(DiskNameColumn, from));
  };
  for (int row = 1; row <= kFiles; ++row) {
    const int other = anyRow(random), third = anyRow(random);
    switch (kind(random)) {
      case 0:
        take(row, row);
        break;
      case 1:
        take(row, other);
        break;
      case 2:
        take(row, other);
        take(other, row);
        break;
      case 3:
        list.SetCells(NewNameColumn, row, "pool-" + std::to_string(pool(random)));
        break;
      case 4:
        take(row, other);
        take(other, third);
        take(third, row);
        break;
      case 5:
        take(row, other);
        take(other, third);
        list.SetCells(NewNameColumn, third,
                      "chain-" + std::to_string(round) + "-" + std::to_string(row));
        break;
      default:
        list.SetCells(NewNameColumn, row,
                      "fresh-" + std::to_string(round) + "-" + std::to_string(row));
    }
  }
}

// An "X" must have a cause: an earlier row wanted the same name, or the name is taken after
// the apply (by a file outside the batch, or one whose own row could not move).
void ExpectEveryFailureJustified(const FileList& list, const Snapshot& now) {
  std::set<std::string> wantedAbove;
  for (int row = 1; row < list.RowCount(); ++row) {
    const std::string newName(list.Cells(NewNameColumn, row));
    if (!list.Cells(StatusColumn, row).empty()) {
      EXPECT_TRUE(wantedAbove.contains(newName) || now.contains(newName))
          << "row " << row << " failed for nothing: " << newName;
    }
    wantedAbove.insert(newName);
  }
}

std::vector<std::string> Contents(const Snapshot& snapshot) {
  std::vector<std::string> contents;
  for (const auto& [name, content] : snapshot) contents.push_back(content);
  std::ranges::sort(contents);
  return contents;
}

class ApplySafetyTest : public NoReplaceFlagTest {};
// The same on a file system that refuses the no-replace flag.
INSTANTIATE_TEST_SUITE_P(NoReplaceFlag, ApplySafetyTest, NoReplaceFlagRuns(), NoReplaceFlagName);

TEST_P(ApplySafetyTest, RandomNamesNeverLoseAFile) {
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
    const int failures = ApplyNewNames(list);

    std::string marks;
    for (int row = 1; row <= kFiles; ++row) {
      const std::string_view status = list.Cells(StatusColumn, row);
      marks += status.empty() ? "." : status;
      if (status.empty()) {
        EXPECT_EQ(list.Cells(DiskNameColumn, row), list.Cells(NewNameColumn, row));
      }
    }
    EXPECT_EQ(failures, std::ranges::count(marks, 'X'));
    const Snapshot now = folder.Read();
    ExpectEveryFailureJustified(list, now);
    EXPECT_EQ(Contents(now), allContents);
    for (int row = 1; row <= kFiles; ++row) {
      const auto file = now.find(std::string(list.Cells(DiskNameColumn, row)));
      ASSERT_NE(file, now.end()) << "row " << row;
      EXPECT_EQ(file->second, contentOfRow[row]) << "row " << row;
    }
  }
}

}  // namespace
}  // namespace varnel
