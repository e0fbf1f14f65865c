// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting the grid by a click on the name column's header.

#include <functional>

#include "grid_test_fixture.h"

using varnel::StatusColumn;
using varnel::test::GridWindow;
using Names = std::vector<std::string>;

class GridSortTest : public QObject {
  Q_OBJECT
 private slots:
  void FirstClickSortsDescendingThenAscending();
  void SingleRowChangesNothing();
  void ClicksNearABorderDoNotSort();
  void ClickMustStartAndEndOnTheNameHeader();
  void StatusMarksStayAndTheSelectionFollowsItsRows();
  void EditedNameIsSortedWithItsRow();
  void TheSelectionFollowsItsRowThroughUndoAndRedo();
};

void GridSortTest::FirstClickSortsDescendingThenAscending() {
  struct Case {
    Names names, descending, ascending;
  };
  const Case cases[] = {
      // Letters order by byte: capitals first.
      {{"b", "B", "a"}, {"b", "a", "B"}, {"B", "a", "b"}},
      // An empty name is the smallest of all.
      {{"m.txt", "", "c.txt"}, {"m.txt", "c.txt", ""}, {"", "c.txt", "m.txt"}},
      // Numbers by value, before texts.
      {{"10", "x", "9"}, {"x", "10", "9"}, {"9", "10", "x"}},
  };
  for (const Case& c : cases) {
    GridWindow w(c.names);
    QVERIFY(w.valid);
    QHeaderView* header = w.grid->horizontalHeader();
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

    w.ClickNameHeader(100);
    QCOMPARE(w.Names(), c.descending);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    w.ClickNameHeader(100);
    QCOMPARE(w.Names(), c.ascending);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(header->sortIndicatorSection(), 1);
  }
}

void GridSortTest::SingleRowChangesNothing() {
  GridWindow w({"only"});
  QVERIFY(w.valid);
  QVERIFY(!w.grid->horizontalHeader()->isSortIndicatorShown());
  w.ClickNameHeader(100);
  QCOMPARE(w.Names(), Names({"only"}));

  // Had that click flipped the direction, this first sorting click would sort ascending.
  for (const char* path : {"/d/a", "/d/c"}) w.list.AddFile(path);
  w.grid->Repaint();
  QVERIFY(w.grid->horizontalHeader()->isSortIndicatorShown());
  w.ClickNameHeader(100);
  QCOMPARE(w.Names(), Names({"only", "c", "a"}));

  // Clearing keeps the direction: the next sort is ascending.
  w.list.Clear();
  w.grid->Repaint();
  QVERIFY(!w.grid->horizontalHeader()->isSortIndicatorShown());
  for (const char* path : {"/d/b", "/d/a"}) w.list.AddFile(path);
  w.grid->Repaint();
  w.ClickNameHeader(100);
  QCOMPARE(w.Names(), Names({"a", "b"}));
}

void GridSortTest::ClicksNearABorderDoNotSort() {
  struct Case {
    int x;  // from the left border, or from the right one when negative
    bool sorts;
  };
  const Case cases[] = {{3, false}, {4, true}, {-3, false}, {-4, true}, {1, false}};
  for (const Case& c : cases) {
    GridWindow w({"a", "b"});
    QVERIFY(w.valid);
    w.ClickNameHeader(c.x);
    QCOMPARE(w.Names(), c.sorts ? Names({"b", "a"}) : Names({"a", "b"}));
  }
}

void GridSortTest::ClickMustStartAndEndOnTheNameHeader() {
  GridWindow w({"a", "b"});
  QVERIFY(w.valid);
  QWidget* header = w.grid->horizontalHeader()->viewport();
  const QPoint onHeader(100, header->height() / 2);

  // Pressed on the header, released down in the rows.
  QTest::mousePress(header, Qt::LeftButton, {}, onHeader);
  QTest::mouseRelease(header, Qt::LeftButton, {}, onHeader + QPoint(0, 50));
  QCOMPARE(w.Names(), Names({"a", "b"}));

  // A row dragged by its status cell and let go over the name header moves nothing and sorts
  // nothing.
  w.PressStatus(2);
  const QPoint overHeader = w.InStatus(header, onHeader);
  w.DragTo(overHeader);
  w.ReleaseAt(overHeader);
  QCOMPARE(w.Names(), Names({"a", "b"}));

  // A drag of the border resizes the column and sorts nothing, even when the column stops at
  // its least width and the release lands well inside the cell.
  QHeaderView* columns = w.grid->horizontalHeader();
  const int border = columns->sectionSize(1);
  const int least = columns->minimumSectionSize();
  QVERIFY(least >= 10);
  const QPoint released(least / 2, onHeader.y());
  QTest::mousePress(header, Qt::LeftButton, {}, QPoint(border - 1, onHeader.y()));
  QMouseEvent move(QEvent::MouseMove, released, header->mapToGlobal(released), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(header, &move);
  QTest::mouseRelease(header, Qt::LeftButton, {}, released);
  QCOMPARE(columns->sectionSize(1), least);
  QCOMPARE(w.Names(), Names({"a", "b"}));
}

void GridSortTest::StatusMarksStayAndTheSelectionFollowsItsRows() {
  GridWindow w({"a", "c", "b"});
  QVERIFY(w.valid);
  w.list.SetCells(StatusColumn, 2, "X");
  w.grid->Repaint();
  // "a" and, current, "b" selected, as a click and a Ctrl+click select them.
  QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.NameCell(1));
  QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::ControlModifier, w.NameCell(3));

  w.ClickNameHeader(100);
  QCOMPARE(w.Names(), Names({"c", "b", "a"}));
  QCOMPARE(w.Column(StatusColumn), Names({"", "X", ""}));
  QCOMPARE(w.grid->model()->headerData(1, Qt::Vertical).toString(), QString("X"));
  // The hidden fields went with their names.
  QCOMPARE(w.Column(varnel::IntakeNameColumn), Names({"c", "b", "a"}));
  QCOMPARE(w.CurrentRow(), 2);
  QCOMPARE(w.SelectedRows(), std::vector<int>({2, 3}));
}

void GridSortTest::EditedNameIsSortedWithItsRow() {
  GridWindow w({"a", "b", "c"});
  QVERIFY(w.valid);
  // "z" typed over row 1 and not yet stored when the header is clicked.
  QTest::keyClick(w.grid, Qt::Key_Z);
  QVERIFY(w.grid->Editing());
  w.ClickNameHeader(100);
  QVERIFY(!w.grid->Editing());
  QCOMPARE(w.Names(), Names({"z", "c", "b"}));
  QCOMPARE(w.Column(varnel::IntakeNameColumn), Names({"a", "c", "b"}));
}

void GridSortTest::TheSelectionFollowsItsRowThroughUndoAndRedo() {
  using varnel::test::DragRowOnto;
  const QKeyCombination undo = Qt::CTRL | Qt::Key_Z, redo = Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
                        redoY = Qt::CTRL | Qt::Key_Y;
  struct Case {
    const char* what;
    std::function<void(GridWindow&)> reorder;
    std::vector<QKeyCombination> keys;
  };
  // "Report v2.docx" is selected, then the rows are reordered and the keys pressed.
  const Case cases[] = {
      // Sorts.
      {"a sort undone", [](GridWindow& w) { w.ClickNameHeader(100); }, {undo}},
      {"a sort undone and redone", [](GridWindow& w) { w.ClickNameHeader(100); }, {undo, redo}},
      {"two sorts undone",
       [](GridWindow& w) {
         w.ClickNameHeader(100);
         w.ClickNameHeader(100);
       },
       {undo, undo}},
      // Rows moved: the selected one, and another past it.
      {"the row moved, undone", [](GridWindow& w) { DragRowOnto(*w.grid, 3, 1); }, {undo}},
      {"another row moved, undone", [](GridWindow& w) { DragRowOnto(*w.grid, 1, 4); }, {undo}},
      {"another row moved, undone and redone",
       [](GridWindow& w) { DragRowOnto(*w.grid, 4, 1); },
       {undo, redoY}},
  };
  const std::string selected = "Report v2.docx";
  for (const Case& c : cases) {
    GridWindow w({"Report final.docx", "Notes.txt", selected, "Agenda.txt"});
    QVERIFY(w.valid);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.NameCell(3));
    c.reorder(w);
    for (const QKeyCombination keys : c.keys)
      QTest::keyClick(w.grid, keys.key(), keys.keyboardModifiers());
    QVERIFY2(w.Names()[w.CurrentRow() - 1] == selected, c.what);
    QVERIFY2(w.SelectedRows() == std::vector<int>{w.CurrentRow()}, c.what);
    // Delete takes the file the user sees selected, no other.
    QTest::keyClick(w.grid, Qt::Key_Delete);
    Names left = w.Names();
    std::sort(left.begin(), left.end());
    QVERIFY2(left == Names({"Agenda.txt", "Notes.txt", "Report final.docx"}), c.what);
  }
}

QTEST_MAIN(GridSortTest)
#include "grid_sort_test.moc"
