// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of the file grid: a table named by the grid's accessible name
// whose columns are the ones the user sees, the status column (drawn as the rows' header) first,
// each under a named header. The columns the grid keeps hidden are not told of: Qt's own table
// would expose them, folders and all. A cell says its text and, as its description, the
// model's Qt::AccessibleDescriptionRole, such as why its name would fail. It reads the table
// view and its model only, so that the grid can make it without a loop of includes.

#include <QAccessibleWidget>
#include <QModelIndex>
#include <map>
#include <utility>
#include <vector>

class QTableView;

namespace varnel {

// The model columns the table shows, in its order: the status column, then each column in view
// from left to right.
std::vector<int> ExposedColumns(const QTableView& grid);

// The place among the table's children of the cell at index (model row and column), or -1 for
// a cell in a hidden column. The headers come first, one row of them.
int GridChildIndex(const QTableView& grid, const QModelIndex& index);

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(QTableView* grid);
  ~GridAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // QAccessibleTableInterface, in the table's own rows (the model's) and columns.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int columnCount() const override;
  int rowCount() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedCellCount() const override;
  int selectedColumnCount() const override { return 0; }
  // A row counts as selected when a cell of it on view is: the rows that Delete, the moves and
  // the grid's menu work on.
  int selectedRowCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override;
  // Nothing is selected from here: the grid selects cells by the keyboard and the mouse.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 private:
  QTableView* Grid() const;
  // The interface of the cell at (model row, model column); row -1 for a header.
  QAccessibleInterface* Cell(int row, int column) const;
  // Lets go of every cell handed out. A cell stands for a place in the table; only a screen
  // reader asks for cells, and while one listens every change of rows is announced here.
  void ForgetCells() const;

  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

}  // namespace varnel
