// SPDX-License-Identifier: GPL-3.0-or-later
// The header's menu shows and hides the current name and the folder of every row as columns;
// both are hidden at start.

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

#include "grid_test_fixture.h"

using varnel::DiskNameColumn;
using varnel::FolderColumn;
using varnel::NewNameColumn;
using varnel::test::GridWindow;

class GridColumnsTest : public QObject {
  Q_OBJECT
 private slots:
  void TheHeaderMenuShowsAndHidesColumns();
  void TheColumnsOnViewShareTheWidth();
};

namespace {

// Opens the header's menu as a right-click on it would, and returns it shown.
QMenu* RightClickHeader(GridWindow& w) {
  QWidget* header = w.grid->horizontalHeader()->viewport();
  const QPoint at(50, 10);
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->mapToGlobal(at));
  QApplication::sendEvent(header, &event);
  QMenu* menu = w.grid->findChild<QMenu*>("columnMenu");
  return menu && menu->isVisible() ? menu : nullptr;
}

QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    texts << action->text() + (action->isChecked() ? " [x]" : "");
  return texts;
}

}  // namespace

void GridColumnsTest::TheHeaderMenuShowsAndHidesColumns() {
  GridWindow w({"a.txt", "b.txt"});
  QVERIFY(w.valid);
  QVERIFY(w.grid->isColumnHidden(DiskNameColumn));
  QVERIFY(w.grid->isColumnHidden(FolderColumn));

  QMenu* menu = RightClickHeader(w);
  QVERIFY(menu);
  QCOMPARE(Texts(*menu), (QStringList{"현재 이름", "폴더"}));
  menu->actions()[0]->trigger();
  menu->hide();
  QVERIFY(!w.grid->isColumnHidden(DiskNameColumn));
  QVERIFY(w.grid->columnWidth(DiskNameColumn) >= 100);
  QVERIFY(w.grid->isColumnHidden(FolderColumn));
  QAbstractItemModel* model = w.grid->model();
  QCOMPARE(model->headerData(DiskNameColumn, Qt::Horizontal).toString(), QString("현재 이름"));
  QCOMPARE(model->index(1, DiskNameColumn).data().toString(), QString("b.txt"));

  menu = RightClickHeader(w);
  QVERIFY(menu);
  QCOMPARE(Texts(*menu), (QStringList{"현재 이름 [x]", "폴더"}));
  menu->actions()[1]->trigger();
  menu->hide();
  QVERIFY(!w.grid->isColumnHidden(FolderColumn));
  QCOMPARE(model->index(0, FolderColumn).data().toString(), QString("/d/"));

  menu = RightClickHeader(w);
  QCOMPARE(Texts(*menu), (QStringList{"현재 이름 [x]", "폴더 [x]"}));
  menu->actions()[0]->trigger();
  menu->hide();
  QVERIFY(w.grid->isColumnHidden(DiskNameColumn));
  QVERIFY(!w.grid->isColumnHidden(FolderColumn));
  // A click on a shown column's header sorts nothing.
  QHeaderView* header = w.grid->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(FolderColumn) + 50, 10));
  QCOMPARE(w.Names(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// Shown from the menu, the current names and the folders take their shares of the width that the
// names had: every column on view fits, none needs scrolling to.
void GridColumnsTest::TheColumnsOnViewShareTheWidth() {
  GridWindow w({"a.txt", "b.txt"});
  QVERIFY(w.valid);
  const int width = w.grid->columnWidth(NewNameColumn);
  QVERIFY(width <= w.grid->viewport()->width());
  const QList<QAction*> actions = w.grid->findChild<QMenu*>("columnMenu")->actions();
  const auto shown = [&w] {
    std::vector<int> widths;
    for (int column : {NewNameColumn, DiskNameColumn, FolderColumn})
      if (!w.grid->isColumnHidden(column)) widths.push_back(w.grid->columnWidth(column));
    return widths;
  };
  actions[0]->trigger();
  QCOMPARE(shown(), (std::vector<int>{width / 2, width - width / 2}));
  actions[1]->trigger();
  QCOMPARE(shown(), (std::vector<int>{width / 3, width / 3, width - 2 * (width / 3)}));
  QTRY_COMPARE(w.grid->horizontalScrollBar()->maximum(), 0);
  actions[0]->trigger();
  QCOMPARE(shown(), (std::vector<int>{width / 2, width - width / 2}));
  actions[1]->trigger();
  QCOMPARE(shown(), (std::vector<int>{width}));
}

QTEST_MAIN(GridColumnsTest)
#include "grid_columns_test.moc"
