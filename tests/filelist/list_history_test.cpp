// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of every kind of change of the list, and the history's budget.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "filelist/FileList.h"
#include "filelist/ListHistory.h"
#include "filelist/Sweeps.h"
#include "TestLists.h"
#include "ops/NameOps.h"

namespace varnel {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Rows of every kind: new name as the intake name, as the disk name after an apply, and neither;
// a free row between rows in use; an "X" mark; two folders.
FileList StartList() {
  FileList list(test::WindowsRules());
  for (const char* path :
       {"C:\\p\\IMG_1.JPG", "C:\\p\\IMG_2.JPG", "C:\\q\\b 3.txt", "C:\\q\\a12", "D:\\IMG_10.JPG"})
    list.AddFile(path);
  list.SetCells(NewNameColumn, 2, "renamed.JPG");
  list.SetCells(DiskNameColumn, 3, "applied 3.txt");
  list.SetCells(NewNameColumn, 3, "applied 3.txt");
  list.SetCells(StatusColumn, 4, "X");
  // The emptied name frees row 4 between rows in use, so an add fills it before appending.
  list.SetCells(NewNameColumn, 4, "");
  return list;
}

// All five fields of every row, the header's included.
Rows Snapshot(const FileList& list) {
  // Row 0 is compared too, so a change that reached the header would be caught.
  Rows rows;
  for (int row = 0; row < list.RowCount(); ++row) {
    rows.emplace_back();
    for (int column = 0; column < kColumnCount; ++column)
      rows.back().emplace_back(list.Cells(column, row));
  }
  return rows;
}

using test::RunStep;
using test::With;

struct Change {
  const char* name;
  std::function<void(FileList&)> make;
};

// Every change starts from StartList, and the row numbers they name rely on its five data rows.
const Change kChanges[] = {
    // ---- panel sweeps ----
    {"delete matched",
     [](FileList& l) {
       RunStep(l, "--delete", {"IMG_"}, With({{Setting::CodePage, "949"}}));
     }},
    {"replace",
     [](FileList& l) {
       RunStep(l, "--replace", {"IMG_*.", "photo."}, With({{Setting::CodePage, "949"}}));
     }},
    {"insert in front", [](FileList& l) { RunStep(l, "--insert-front", {"Jeju_"}); }},
    {"insert at the dot",
     [](FileList& l) {
       RunStep(l, "--insert-end", {"-1"}, With({{Setting::AnchorAtDot, "on"}}));
     }},
    {"number at the end",
     [](FileList& l) {
       RunStep(l, "--number-end", {},
               With({{Setting::Prefix, "n"}, {Setting::Suffix, "_"}, {Setting::CodePage, "949"}}));
     }},
    {"delete digits", [](FileList& l) { RunStep(l, "--delete-digits"); }},
    {"revert", [](FileList& l) { l.Revert(); }},
    {"revert, as a step", [](FileList& l) { RunStep(l, "--revert"); }},
    {"a sweep that fails half way and puts every name back",
     [](FileList& l) {
       try {
         // Names plus this text of kMaxNameBytes - 10 bytes would pass kMaxNameBytes for the
         // longer names; the exception is caught here so the recorded change ends normally.
         RunStep(l, "--insert-front", {std::string(kMaxNameBytes - 10, 'a')});
       } catch (const std::exception&) {
       }
     }},
    // ---- names typed in the grid ----
    {"one name typed", [](FileList& l) { l.SetCells(NewNameColumn, 2, "typed"); }},
    {"a name typed away", [](FileList& l) { l.SetCells(NewNameColumn, 1, ""); }},
    {"a free row typed into use", [](FileList& l) { l.SetCells(NewNameColumn, 4, "now in use"); }},
    {"rows written out of order and twice",
     [](FileList& l) {
       l.SetCells(NewNameColumn, 5, "e");
       l.SetCells(NewNameColumn, 1, "a");
       l.SetCells(NewNameColumn, 5, "ee");
       l.SetCells(NewNameColumn, 1, "IMG_1.JPG.bak");
     }},
    {"every field of a row",
     [](FileList& l) {
       for (int column = 0; column < kColumnCount; ++column) l.SetCells(column, 3, "z");
     }},
    {"an apply's marks",
     [](FileList& l) {
       l.SetCells(StatusColumn, 1, "X");
       l.SetDiskNameToNewName(2);
       l.SetCells(FolderColumn, 2, "E:\\moved\\");
     }},
    // ---- rows sorted, moved, removed ----
    {"sort ascending", [](FileList& l) { l.SortRows(true); }},
    {"sort descending", [](FileList& l) { l.SortRows(false); }},
    {"a row moved down", [](FileList& l) { l.MoveRow(1, 5); }},
    {"a row moved up", [](FileList& l) { l.MoveRow(4, 2); }},
    {"a middle row removed", [](FileList& l) { l.RemoveRow(3); }},
    {"the last row removed", [](FileList& l) { l.RemoveRow(5); }},
    {"every row removed, the only one emptied",
     [](FileList& l) {
       while (l.RowCount() > 2) l.RemoveRow(1);
       // The list keeps one data row, so the last removal empties row 1 instead of deleting it.
       l.RemoveRow(1);
     }},
    {"clear", [](FileList& l) { l.Clear(); }},
    // ---- drops ----
    {"adds into the free row and past the end",
     [](FileList& l) {
       l.AddFile("C:\\r\\new 1");
       l.AddFile("C:\\r\\new 2");
       // The first add fills free row 4; the next two append.
       l.AddFile("C:\\new 3");
     }},
    {"an add of a name-less path, then one into the row it left free",
     [](FileList& l) {
       l.AddFile("C:\\r\\new 1");
       // "C:\\" writes a free row, so the following add reuses it.
       l.AddFile("C:\\");
       l.AddFile("C:\\r\\new 2");
     }},
    {"clear, then adds",
     [](FileList& l) {
       l.Clear();
       l.AddFile("C:\\r\\new 1");
       l.AddFile("C:\\r\\new 2");
     }},
    {"sort, edit, move, remove and add in one change",
     [](FileList& l) {
       l.SortRows(true);
       l.SetCells(NewNameColumn, 2, "typed");
       l.MoveRow(2, 4);
       l.RemoveRow(1);
       l.AddFile("C:\\r\\new");
     }},
};

// Each change is recorded, then undone and redone twice with every field compared; a last undo
// must also restore the free-row bookkeeping, shown by an add landing where it lands on a fresh
// StartList.
TEST(ListHistoryTest, EveryChangeIsUndoneAndRedoneFieldForField) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    FileList list = StartList();
    const Rows before = Snapshot(list);
    ListHistory history;
    // Record runs the change itself and keeps what undoing and redoing it needs.
    history.Record(list, [&] { change.make(list); });
    const Rows after = Snapshot(list);
    // Twice each way: what a step holds after an undo must serve the redo and the next undo.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(history.Undo(list));
      EXPECT_EQ(Snapshot(list), before);
      ASSERT_TRUE(history.Redo(list));
      EXPECT_EQ(Snapshot(list), after);
    }
    // The free rows are known again too: an add fills the row it would have filled before.
    ASSERT_TRUE(history.Undo(list));
    FileList start = StartList();
    EXPECT_EQ(list.AddFile("C:\\z"), start.AddFile("C:\\z"));
  }
}

TEST(ListHistoryTest, StepsAreUndoneNewestFirstAndRedoneInOrder) {
  FileList list = StartList();
  ListHistory history;
  std::vector<Rows> states{Snapshot(list)};
  std::vector<std::string> names;
  // A change that leaves the list as it was adds no step, so a state is kept only when Steps grew.
  const auto record = [&](const std::string& name, const std::function<void()>& change) {
    const std::size_t steps = history.Steps();
    history.Record(list, change);
    if (history.Steps() == steps) return;  // it changed nothing
    states.push_back(Snapshot(list));
    names.push_back(name);
  };
  for (const Change& change : kChanges) {
    // The changes name rows up to 5.
    while (list.RowCount() < 6) record("an add", [&] { list.AddFile("C:\\r\\more"); });
    record(change.name, [&] { change.make(list); });
  }
  // states[k] is the list after k steps, so undoing from the newest walks back to states[0], and
  // then one more undo fails.
  for (std::size_t state = states.size() - 1; state > 0; --state) {
    ASSERT_TRUE(history.Undo(list));
    ASSERT_EQ(Snapshot(list), states[state - 1]) << names[state - 1];
  }
  EXPECT_FALSE(history.Undo(list));
  // Redo replays the steps oldest first and fails once none remain.
  for (std::size_t state = 1; state < states.size(); ++state) {
    ASSERT_TRUE(history.Redo(list));
    ASSERT_EQ(Snapshot(list), states[state]) << names[state - 1];
  }
  EXPECT_FALSE(history.Redo(list));
}

// A list of rows as a drop of one folder gives them.
FileList Dropped(int rows) {
  FileList list(test::WindowsRules());
  for (int i = 0; i < rows; ++i)
    list.AddFile("C:\\photos\\trip\\IMG_" + std::to_string(i) + ".JPG");
  return list;
}

// Over 10,000 rows each case bounds a step's bytes per row, both while done and once undone; a
// sort may hold 5 bytes a row, 50,000 in all.
TEST(ListHistoryTest, AStepHoldsAFewBytesARow) {
  constexpr int kRows = 10000;
  struct Case {
    const char* name;
    std::function<void(FileList&)> make;
    std::size_t done, undone;  // bytes a row at most, while the step is done and once undone
  };
  const Case cases[] = {
      {"a sweep over intake names", [](FileList& l) { RunStep(l, "--delete", {"IMG_"}); }, 3, 12},
      {"a text put in front", [](FileList& l) { RunStep(l, "--insert-front", {"Jeju_"}); }, 12, 12},
      {"a sort", [](FileList& l) { l.SortRows(false); }, 5, 5},
      {"a drop of as many rows again",
       [](FileList& l) {
         // These adds append another 10,000 rows, doubling the list.
         for (int i = 0; i < kRows; ++i) l.AddFile("C:\\photos\\more\\" + std::to_string(i));
       },
       1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileList list = Dropped(kRows);
    ListHistory history;
    history.Record(list, [&] { c.make(list); });
    EXPECT_LE(history.BytesHeld(), kRows * c.done);
    history.Undo(list);
    EXPECT_LE(history.BytesHeld(), kRows * c.undone);
  }
}

TEST(ListHistoryTest, TheOldestStepsGoPastTheBudget) {
  FileList list = StartList();
  // At most 3 steps and 1 MiB: recording 5 changes drops the two oldest, so undoing all of them
  // stops at "name 1", the value after the second change.
  ListHistory history(HistoryBudget{3, std::size_t{1} << 20});
  for (int i = 0; i < 5; ++i)
    history.Record(list, [&] { list.SetCells(NewNameColumn, 1, "name " + std::to_string(i)); });
  EXPECT_EQ(history.Steps(), 3u);
  while (history.Undo(list)) {
  }
  EXPECT_EQ(list.Cells(NewNameColumn, 1), "name 1");
}

TEST(ListHistoryTest, TheBytesBudgetKeepsTheNewestStepHoweverLarge) {
  FileList list = Dropped(1000);
  ListHistory history(HistoryBudget{64, 2000});
  history.Record(list, [&] { list.SetCells(NewNameColumn, 1, "typed"); });
  // This step alone passes the 2,000-byte budget, yet as the newest it stays while the older typed
  // step goes; undoing it leaves "typed" in row 1 with nothing older to undo.
  history.Record(list, [&] { list.SortRows(false); });  // 4,000 bytes of order
  EXPECT_EQ(history.Steps(), 1u);
  EXPECT_TRUE(history.Undo(list));
  EXPECT_FALSE(history.Undo(list));
  EXPECT_EQ(list.Cells(NewNameColumn, 1), "typed");
}

TEST(ListHistoryTest, ANewChangeDropsWhatWasUndoneAndNoChangeIsNoStep) {
  FileList list = StartList();
  ListHistory history;
  // Recording after an undo throws away the undone "b" step; the delete that matches nothing and
  // the rewrite of "c" over "c" add no step, leaving the "a" and "c" steps.
  history.Record(list, [&] { list.SetCells(NewNameColumn, 1, "a"); });
  history.Record(list, [&] { list.SetCells(NewNameColumn, 1, "b"); });
  history.Undo(list);
  history.Record(list, [&] { list.SetCells(NewNameColumn, 2, "c"); });
  EXPECT_FALSE(history.CanRedo());
  history.Record(list, [&] { RunStep(list, "--delete", {"no such text"}); });
  history.Record(list, [&] { list.SetCells(NewNameColumn, 2, "c"); });
  EXPECT_EQ(history.Steps(), 2u);
  // Forget drops every step, so nothing is left to undo.
  history.Forget();
  EXPECT_FALSE(history.CanUndo());
}

// A change that throws after changing rows is a step all the same, and the error goes on.
TEST(ListHistoryTest, WhatAThrowingChangeDidIsUndone) {
  FileList list = StartList();
  const Rows before = Snapshot(list);
  ListHistory history;
  // Record keeps a step for the write made before the throw and lets the exception out.
  EXPECT_THROW(history.Record(list,
                              [&] {
                                list.SetCells(NewNameColumn, 1, "written");
                                throw std::runtime_error("midway");
                              }),
               std::runtime_error);
  ASSERT_TRUE(history.Undo(list));
  EXPECT_EQ(Snapshot(list), before);
}

}  // namespace
}  // namespace varnel
