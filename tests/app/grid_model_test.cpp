// SPDX-License-Identifier: GPL-3.0-or-later
// The table model over the file list and the grid operations the window's handlers call.

#include <QHeaderView>
#include <QTest>

#include "app/FileGrid.h"
#include "app/FileListModel.h"

using varnel::FileGrid;
using varnel::FileList;
using varnel::FileListModel;

namespace {

// Makes the list hold one added file per name, in that order.
void Fill(FileList& list, const std::vector<std::string>& names) {
  list.Clear();
  for (const std::string& name : names) list.AddFile("/f/" + name);
}

}  // namespace

class GridModelTest : public QObject {
  Q_OBJECT
 private slots:
  void ShowsHeaderAndFields();
  void EditStoresUtf8Bytes();
  void RefreshFollowsRowCount();
  void CurrentCellMovesByListRow();
  void HiddenColumnsKeepTheirFields();
};

void GridModelTest::ShowsHeaderAndFields() {
  FileList list;
  Fill(list, {"사진.jpg", "b.txt"});
  list.SetCells(varnel::StatusColumn, 2, "X");
  list.SetCells(varnel::NewNameColumn, 1, std::string("bad\xff", 4));
  FileListModel model(list);

  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.columnCount(), 5);
  QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("파일명"));
  QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString());
  // Model row 0 is list row 1.
  QCOMPARE(model.data(model.index(1, 1)).toString(), QString("b.txt"));
  QCOMPARE(model.data(model.index(1, 3)).toString(), QString("/f/"));
  QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString("X"));
  QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString());
  // A name that is not UTF-8 still shows, the odd byte written out, not as a replacement mark.
  QCOMPARE(model.data(model.index(0, 1)).toString(), QString("bad\\xFF"));

  QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
  for (int column : {0, 2, 3, 4})
    QVERIFY(!(model.flags(model.index(0, column)) & Qt::ItemIsEditable));
}

void GridModelTest::EditStoresUtf8Bytes() {
  FileList list;
  Fill(list, {"a.txt", "b.txt"});
  list.SetCells(varnel::NewNameColumn, 2, std::string("old\xff", 4));
  FileListModel model(list);

  QVERIFY(model.setData(model.index(0, 1), QString("새 이름.txt")));
  QCOMPARE(list.Cells(1, 1), std::string("새 이름.txt"));
  QVERIFY(list.InUse(1));
  // Handing back the displayed text unchanged keeps the bytes that did not decode.
  QVERIFY(model.setData(model.index(1, 1), model.data(model.index(1, 1), Qt::EditRole)));
  QCOMPARE(list.Cells(1, 2), std::string("old\xff", 4));
  // Emptying a name frees its row.
  QVERIFY(model.setData(model.index(1, 1), QString()));
  QVERIFY(!list.InUse(2));
  // Fields other than the new name are not edited through the model.
  QVERIFY(!model.setData(model.index(0, 2), QString("x")));
  QCOMPARE(list.Cells(2, 1), std::string("a.txt"));
}

void GridModelTest::RefreshFollowsRowCount() {
  FileList list;
  FileGrid grid(list);
  grid.List().AddFile("/f/a");
  grid.List().AddFile("/f/b");
  grid.Repaint();
  QCOMPARE(grid.model()->rowCount(), 2);
  QCOMPARE(grid.model()->index(1, 1).data().toString(), QString("b"));

  grid.SetCurrentRow(2);
  for (int i = 0; i < 5; ++i) grid.List().AddFile("/f/more");
  grid.Repaint();
  QCOMPARE(grid.model()->rowCount(), 7);
  // Rows coming in at the end leave the current cell where it was.
  QCOMPARE(grid.currentIndex(), grid.model()->index(1, 1));

  grid.List().Clear();
  grid.Repaint();
  QCOMPARE(grid.model()->rowCount(), 1);
  QCOMPARE(grid.model()->index(0, 1).data().toString(), QString());

  grid.List().SetCells(varnel::NewNameColumn, 1, "typed");
  grid.Repaint();
  QCOMPARE(grid.model()->index(0, 1).data().toString(), QString("typed"));
}

void GridModelTest::CurrentCellMovesByListRow() {
  FileList list;
  Fill(list, std::vector<std::string>(50, "n"));
  FileGrid grid(list);
  grid.resize(400, 200);

  grid.SetCurrentRow(1);
  grid.SetCurrentColumn(1);
  QCOMPARE(grid.currentIndex(), grid.model()->index(0, 1));
  grid.SetCurrentRow(40);
  QCOMPARE(grid.currentIndex(), grid.model()->index(39, 1));
  QVERIFY(grid.selectionModel()->isSelected(grid.model()->index(39, 1)));
  QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 1);
  // Scrolled into view.
  QVERIFY(grid.visualRect(grid.currentIndex()).intersects(grid.viewport()->rect()));
}

void GridModelTest::HiddenColumnsKeepTheirFields() {
  FileList list;
  Fill(list, {"a.txt"});
  FileGrid grid(list);
  for (int column : {2, 3, 4}) grid.HideColumn(column);
  for (int column : {0, 2, 3, 4}) QVERIFY(grid.isColumnHidden(column));
  QVERIFY(!grid.isColumnHidden(1));
  QCOMPARE(grid.columnWidth(1), 532);
  QCOMPARE(grid.verticalHeader()->width(), 20);
  QCOMPARE(grid.rowHeight(0), 22);
  QCOMPARE(grid.horizontalHeader()->height(), 22);
  QCOMPARE(grid.model()->index(0, 4).data().toString(), QString("a.txt"));
}

QTEST_MAIN(GridModelTest)
#include "grid_model_test.moc"
