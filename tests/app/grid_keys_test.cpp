// SPDX-License-Identifier: GPL-3.0-or-later
// The grid from the keyboard: Alt+Up and Alt+Down move the selected rows, and the menu key or
// Shift+F10 opens the grid's menu at the current cell, which sorts, moves rows and shows columns.

#include <QContextMenuEvent>

#include "app/GridMenu.h"
#include "grid_test_fixture.h"

using varnel::DiskNameColumn;
using varnel::NewNameColumn;
using varnel::test::GridWindow;
using Names = std::vector<std::string>;

class GridKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void AltUpAndDownMoveTheSelectedRows();
  void TheMenuKeysOpenTheGridMenuAtTheCurrentCell();
  void TheGridMenuSortsAsAHeaderClickDoes();
};

namespace {

// Selects these list rows' names, the first of them current, as clicks and Ctrl+clicks would.
void Select(GridWindow& w, const std::vector<int>& rows) {
  QItemSelectionModel& selection = *w.grid->selectionModel();
  selection.clearSelection();
  for (int row : rows)
    selection.select(w.grid->model()->index(row - 1, NewNameColumn), QItemSelectionModel::Select);
}

}  // namespace

void GridKeysTest::AltUpAndDownMoveTheSelectedRows() {
  struct Case {
    const char* what;
    std::vector<int> selected;  // none: only the current row, 3
    Qt::Key key;
    Names names;  // afterwards
    std::vector<int> selectedAfter;
    int currentAfter;
  };
  const Case cases[] = {
      // A run moves as one, past the row beside it.
      {"run up", {3, 4}, Qt::Key_Up, {"a", "c", "d", "b", "e"}, {2, 3}, 2},
      {"run down", {3, 4}, Qt::Key_Down, {"a", "b", "e", "c", "d"}, {4, 5}, 4},
      // Runs apart each move by one.
      {"two runs down", {1, 3}, Qt::Key_Down, {"b", "a", "d", "c", "e"}, {2, 4}, 2},
      {"two runs up", {2, 4, 5}, Qt::Key_Up, {"b", "a", "d", "e", "c"}, {1, 3, 4}, 1},
      // Nothing selected: the current row moves.
      {"current row", {}, Qt::Key_Down, {"a", "b", "d", "c", "e"}, {}, 4},
      // A row at the end cannot go further, and then none of them moves.
      {"top", {1, 3}, Qt::Key_Up, {"a", "b", "c", "d", "e"}, {1, 3}, 1},
      {"bottom", {5}, Qt::Key_Down, {"a", "b", "c", "d", "e"}, {5}, 5},
  };
  const Names before{"a", "b", "c", "d", "e"};
  for (const Case& c : cases) {
    GridWindow w(before);
    QVERIFY(w.valid);
    w.grid->SetCurrentRow(c.selected.empty() ? 3 : c.selected.front());
    if (c.selected.empty())
      w.grid->selectionModel()->clearSelection();
    else
      Select(w, c.selected);
    QTest::keyClick(w.grid, c.key, Qt::AltModifier);
    QVERIFY2(w.Names() == c.names, c.what);
    QVERIFY2(w.SelectedRows() == c.selectedAfter, c.what);
    QVERIFY2(w.CurrentRow() == c.currentAfter, c.what);
    // One change, whatever moved: one undo takes it all back.
    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY2(w.Names() == before, c.what);
  }
}

void GridKeysTest::TheMenuKeysOpenTheGridMenuAtTheCurrentCell() {
  enum Key { MenuKey, ShiftF10 };
  for (const Key key : {MenuKey, ShiftF10}) {
    GridWindow w({"a", "b", "c"});
    QVERIFY(w.valid);
    w.grid->SetCurrentRow(2);
    if (key == ShiftF10) {
      QTest::keyClick(w.grid, Qt::Key_F10, Qt::ShiftModifier);
    } else {  // as the window system hands the menu key over
      const QPoint at(5, 5);
      QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, w.grid->mapToGlobal(at));
      QApplication::sendEvent(w.grid, &menuKey);
    }
    varnel::GridMenu& menu = *w.grid->findChild<varnel::GridMenu*>("gridMenu");
    QTRY_VERIFY(menu.isVisible());
    const QRect cell = w.grid->visualRect(w.grid->currentIndex());
    QCOMPARE(menu.pos(), w.grid->viewport()->mapToGlobal(cell.bottomLeft()));
    QStringList texts;
    for (const QAction* action : menu.actions())
      if (!action->isSeparator()) texts << action->text() + (action->isChecked() ? " [x]" : "");
    QCOMPARE(texts, (QStringList{"파일명으로 정렬(&S)", "위로 이동(&U)", "아래로 이동(&D)",
                                 "현재 이름", "폴더"}));
    // The columns of the header's menu, shown from here.
    menu.actions().at(4)->trigger();
    menu.hide();
    QVERIFY(!w.grid->isColumnHidden(DiskNameColumn));
    // The moves, from here too.
    w.grid->findChild<QAction*>("moveUpAction")->trigger();
    QCOMPARE(w.Names(), (Names{"b", "a", "c"}));
  }
}

void GridKeysTest::TheGridMenuSortsAsAHeaderClickDoes() {
  GridWindow w({"b", "c", "a"});
  QVERIFY(w.valid);
  varnel::GridMenu& menu = *w.grid->findChild<varnel::GridMenu*>("gridMenu");
  // The first sort orders from the greatest, the next from the smallest, as clicks do.
  QTest::keyClick(w.grid, Qt::Key_F10, Qt::ShiftModifier);
  QTRY_VERIFY(menu.isVisible());
  QVERIFY(menu.findChild<QAction*>("sortAction")->isEnabled());
  menu.findChild<QAction*>("sortAction")->trigger();
  menu.hide();
  QCOMPARE(w.Names(), (Names{"c", "b", "a"}));
  w.ClickNameHeader(50);
  QCOMPARE(w.Names(), (Names{"a", "b", "c"}));
  menu.findChild<QAction*>("sortAction")->trigger();
  QCOMPARE(w.Names(), (Names{"c", "b", "a"}));
  QCOMPARE(w.grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

  // With one row there is nothing to order, and the sort is greyed.
  GridWindow one({"a"});
  QVERIFY(one.valid);
  QTest::keyClick(one.grid, Qt::Key_F10, Qt::ShiftModifier);
  QTRY_VERIFY(one.grid->findChild<varnel::GridMenu*>("gridMenu")->isVisible());
  QVERIFY(!one.grid->findChild<QAction*>("sortAction")->isEnabled());
  one.grid->findChild<varnel::GridMenu*>("gridMenu")->hide();
}

QTEST_MAIN(GridKeysTest)
#include "grid_keys_test.moc"
