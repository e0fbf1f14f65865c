// SPDX-License-Identifier: GPL-3.0-or-later
// Moving rows by dragging their status cell, and removing rows with the Delete key.

#include <QScrollBar>
#include <QSignalSpy>

#include "grid_test_fixture.h"

using varnel::StatusColumn;
using varnel::test::GridWindow;
using Names = std::vector<std::string>;

class GridRowsTest : public QObject {
  Q_OBJECT
 private slots:
  void DragMovesTheWholeRow();
  void DragScrollsAtTheEdge();
  void DeleteRemovesOrEmptiesTheCurrentRow();
  void DeleteRemovesEverySelectedRowAtOnce();
  void DragShowsWhereTheRowWillLand();
  void TheSelectionFollowsAMovedRow();
};

void GridRowsTest::DragMovesTheWholeRow() {
  enum Where { NameCell, StatusCell, BelowRows, OverHeader, RightOfGrid };
  struct Case {
    int from;
    Where where;
    int to;
    Names names;  // the order afterwards; "b" is marked "X"
  };
  const Case cases[] = {
      // Down and up, dropped on a name cell or on a status cell.
      {2, NameCell, 4, {"a", "c", "d", "b"}},
      {2, StatusCell, 3, {"a", "c", "b", "d"}},
      {4, NameCell, 1, {"d", "a", "b", "c"}},
      {2, StatusCell, 1, {"b", "a", "c", "d"}},
      // Anywhere that is not another data row changes nothing.
      {2, NameCell, 2, {"a", "b", "c", "d"}},
      {2, BelowRows, 0, {"a", "b", "c", "d"}},
      {2, OverHeader, 0, {"a", "b", "c", "d"}},
      {2, RightOfGrid, 3, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    GridWindow w({"a", "b", "c", "d"});
    QVERIFY(w.valid);
    w.list.SetCells(StatusColumn, 2, "X");
    w.grid->Repaint();
    QWidget* rows = w.grid->viewport();

    QPoint release;
    switch (c.where) {
      case NameCell:
        release = w.InStatus(rows, w.NameCell(c.to));
        break;
      case StatusCell:
        release = w.StatusCell(c.to);
        break;
      case BelowRows:
        release = w.InStatus(rows, QPoint(100, rows->height() - 3));
        break;
      case OverHeader:
        release = w.InStatus(w.grid->horizontalHeader(), QPoint(100, 10));
        break;
      case RightOfGrid:
        release = w.InStatus(w.button, w.button->rect().center());
        break;
    }
    w.PressStatus(c.from);
    w.DragTo(release);
    QCOMPARE(w.grid->verticalHeader()->viewport()->cursor().shape(), Qt::ClosedHandCursor);
    w.ReleaseAt(release);
    QCOMPARE(w.grid->verticalHeader()->viewport()->cursor().shape(), Qt::ArrowCursor);

    QCOMPARE(w.Names(), c.names);
    // Every field goes with its row, the status mark included.
    QCOMPARE(w.Column(varnel::IntakeNameColumn), c.names);
    for (int row = 1; row <= 4; ++row) {
      const bool marked = w.list.Cells(varnel::NewNameColumn, row) == "b";
      QCOMPARE(w.list.Cells(StatusColumn, row), std::string(marked ? "X" : ""));
      QCOMPARE(w.grid->model()->headerData(row - 1, Qt::Vertical).toString(),
               QString(marked ? "X" : ""));
    }
  }
}

void GridRowsTest::DragScrollsAtTheEdge() {
  Names names;
  for (int i = 0; i < 200; ++i) names.push_back("n" + std::to_string(i));
  GridWindow w(names);
  QVERIFY(w.valid);
  QScrollBar* scroll = w.grid->verticalScrollBar();
  QCOMPARE(scroll->value(), 0);
  QWidget* rows = w.grid->viewport();

  w.PressStatus(1);
  w.DragTo(w.InStatus(rows, QPoint(100, rows->height() - 2)));
  QTRY_VERIFY(scroll->value() >= 20);
  // Back in the middle the scrolling stops.
  w.DragTo(w.InStatus(rows, QPoint(100, rows->height() / 2)));
  const int stopped = scroll->value();
  QTest::qWait(200);
  QCOMPARE(scroll->value(), stopped);

  const int target = w.grid->rowAt(rows->height() / 2) + 1;
  QVERIFY(target > 20);
  w.ReleaseAt(w.InStatus(rows, QPoint(100, rows->height() / 2)));
  QCOMPARE(w.list.Cells(varnel::NewNameColumn, target), std::string("n0"));
  QCOMPARE(w.list.Cells(varnel::NewNameColumn, 1), std::string("n1"));
  QCOMPARE(w.list.RowCount(), 201);
}

void GridRowsTest::DeleteRemovesOrEmptiesTheCurrentRow() {
  struct Case {
    Names names;
    int current;
    Qt::KeyboardModifiers modifiers;
    Names after;
    int currentAfter;
  };
  const Case cases[] = {
      // The row that followed becomes current.
      {{"a", "b", "c"}, 2, Qt::NoModifier, {"a", "c"}, 2},
      {{"a", "b", "c"}, 1, Qt::ControlModifier, {"b", "c"}, 1},
      // The last row: the one above it becomes current.
      {{"a", "b", "c"}, 3, Qt::ShiftModifier, {"a", "b"}, 2},
      {{"a", "b"}, 2, Qt::ControlModifier | Qt::ShiftModifier, {"a"}, 1},
      // Alt+Delete is not for the grid.
      {{"a", "b", "c"}, 2, Qt::AltModifier, {"a", "b", "c"}, 2},
      // The only row is emptied and stays.
      {{"a"}, 1, Qt::NoModifier, {""}, 1},
  };
  for (const Case& c : cases) {
    GridWindow w(c.names);
    QVERIFY(w.valid);
    w.list.SetCells(StatusColumn, 1, "X");
    w.grid->SetCurrentRow(c.current);
    QTest::keyClick(w.grid, Qt::Key_Delete, c.modifiers);
    QVERIFY(!w.grid->Editing());
    QCOMPARE(w.Names(), c.after);
    QCOMPARE(w.Column(varnel::IntakeNameColumn).size(), c.after.size());
    QCOMPARE(w.grid->model()->rowCount(), int(c.after.size()));
    QCOMPARE(w.CurrentRow(), c.currentAfter);
  }

  // All five fields of the only row go.
  GridWindow w({"a"});
  QVERIFY(w.valid);
  w.list.SetCells(StatusColumn, 1, "X");
  QTest::keyClick(w.grid, Qt::Key_Delete);
  for (int column = 0; column < varnel::kColumnCount; ++column)
    QCOMPARE(w.list.Cells(column, 1), std::string());
  QCOMPARE(w.list.RowCount(), 2);
}

void GridRowsTest::DeleteRemovesEverySelectedRowAtOnce() {
  struct Case {
    std::vector<int> clicked;  // the first clicked, the others Ctrl+clicked; the last is current
    Names after;
    int currentAfter;
  };
  const Case cases[] = {
      // Apart, in a run, from the bottom up
      {{2, 4}, {"a", "c", "e"}, 2},
      {{2, 3, 4}, {"a", "e"}, 2},
      {{5, 4}, {"a", "b", "c"}, 3},
      // Every row: one stays, emptied
      {{1, 2, 3, 4, 5}, {""}, 1},
  };
  for (const Case& c : cases) {
    GridWindow w({"a", "b", "c", "d", "e"});
    QVERIFY(w.valid);
    for (std::size_t i = 0; i < c.clicked.size(); ++i)
      QTest::mouseClick(w.grid->viewport(), Qt::LeftButton,
                        i == 0 ? Qt::NoModifier : Qt::ControlModifier, w.NameCell(c.clicked[i]));
    QSignalSpy changes(w.grid, &varnel::FileGrid::listAboutToChange);
    QTest::keyClick(w.grid, Qt::Key_Delete);
    QCOMPARE(changes.count(), 1);  // one change of the list, to be undone as one
    QCOMPARE(w.Names(), c.after);
    QCOMPARE(w.Column(varnel::IntakeNameColumn).size(), c.after.size());
    QCOMPARE(w.grid->model()->rowCount(), int(c.after.size()));
    QCOMPARE(w.CurrentRow(), c.currentAfter);
    QCOMPARE(w.SelectedRows(), std::vector<int>{c.currentAfter});
  }
}

void GridRowsTest::DragShowsWhereTheRowWillLand() {
  GridWindow w({"a", "b", "c", "d"});
  QVERIFY(w.valid);
  auto* marker = w.grid->findChild<QWidget*>("rowDropMarker");
  QVERIFY(marker);
  QVERIFY(!marker->isVisible());
  QWidget* rows = w.grid->viewport();
  // Where a row's top or bottom edge lies in the grid.
  const auto edge = [&](int row, bool bottom) {
    return rows->geometry().top() + w.grid->rowViewportPosition(row - 1) + (bottom ? 22 : 0);
  };
  const struct {
    int over;
    bool shown;
    int at;  // the marker's middle line, in the grid
  } steps[] = {
      {4, true, edge(4, true)},   // from above: below the row it is let go over
      {1, true, edge(1, false)},  // from below: above it
      {2, false, 0},              // over itself: it stays
      {3, true, edge(3, true)},
  };
  w.PressStatus(2);
  for (const auto& step : steps) {
    w.DragTo(w.StatusCell(step.over));
    QCOMPARE(marker->isVisible(), step.shown);
    if (!step.shown) continue;
    QCOMPARE(marker->geometry().top() + marker->height() / 2, step.at);
    QVERIFY(marker->geometry().left() <= w.grid->verticalHeader()->geometry().left());
    QVERIFY(marker->geometry().right() >= rows->geometry().right());
  }
  w.ReleaseAt(w.StatusCell(3));
  QVERIFY(!marker->isVisible());
  QCOMPARE(w.Names(), Names({"a", "c", "b", "d"}));
}

void GridRowsTest::TheSelectionFollowsAMovedRow() {
  GridWindow w({"a", "b", "c", "d"});
  QVERIFY(w.valid);
  QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.NameCell(2));
  w.PressStatus(2);
  w.DragTo(w.StatusCell(4));
  w.ReleaseAt(w.StatusCell(4));
  QCOMPARE(w.Names(), Names({"a", "c", "d", "b"}));
  QCOMPARE(w.CurrentRow(), 4);
  QCOMPARE(w.SelectedRows(), std::vector<int>{4});
}

QTEST_MAIN(GridRowsTest)
#include "grid_rows_test.moc"
