// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridAccessible.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <algorithm>

#include "filelist/FileList.h"

namespace varnel {

namespace {

// The row given to header cells, one above the first data row: child indexes 0 to columnCount() -
// 1 fall on it, and cellAt accepts it as its lowest row.
constexpr int kHeaderRow = -1;

// The text a model gives for a role, or failing that for display.
QString TextOr(const QVariant& accessible, const QVariant& display) {
  // A null or empty accessible text falls back to the display text, so a model that sets only
  // Qt::DisplayRole still names its cells.
  const QString text = accessible.toString();
  return text.isEmpty() ? display.toString() : text;
}

// One cell of the table, or one header (row kHeaderRow), standing for its place: it says what
// the grid shows there now.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // row and column are model coordinates, not table ones; the QPointer turns null when the grid is
  // destroyed, which makes isValid false.
  GridCell(QTableView* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

  bool isValid() const override {
    // The place can fall outside the model after rows or columns are removed; kHeaderRow passes
    // the row test whatever the count.
    return grid_ && row_ < grid_->model()->rowCount() && column_ < grid_->model()->columnCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    // The grid's interface from Qt's factory; table() and Table() both go through it.
    return QAccessible::queryAccessibleInterface(grid_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QAccessible::Role role() const override {
    return row_ == kHeaderRow ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  // Headers answer only Name, from the horizontal header data; data cells answer Name and
  // Description from the item; any other text type, or an invalid cell, gives an empty string.
  QString text(QAccessible::Text type) const override {
    if (!isValid()) return {};
    const QAbstractItemModel& model = *grid_->model();
    if (row_ == kHeaderRow) {
      if (type != QAccessible::Name) return {};
      return TextOr(model.headerData(column_, Qt::Horizontal, Qt::AccessibleTextRole),
                    model.headerData(column_, Qt::Horizontal, Qt::DisplayRole));
    }
    const QModelIndex index = model.index(row_, column_);
    if (type == QAccessible::Name)
      return TextOr(index.data(Qt::AccessibleTextRole), index.data(Qt::DisplayRole));
    if (type == QAccessible::Description)
      return index.data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }
  // Names are edited in the grid itself, where the edit is checked and announced.
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::State state() const override;

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface
               ? static_cast<QAccessibleTableCellInterface*>(this)
               : nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override {
    // Header cells are never selected; the place is checked before a model index is built.
    return row_ != kHeaderRow && isValid() &&
           grid_->selectionModel()->isSelected(grid_->model()->index(row_, column_));
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    // A data cell has one header, that of its own table column; columnIndex turns the model column
    // into the position cellAt expects.
    if (row_ == kHeaderRow || !isValid()) return {};
    return {Table()->cellAt(kHeaderRow, columnIndex())};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override {
    // The model column's position among ExposedColumns, or -1 when that column is hidden: with
    // exposed columns {StatusColumn, 3, 1}, a cell of model column 1 is at 2.
    if (!grid_) return -1;
    const std::vector<int> columns = ExposedColumns(*grid_);
    const auto at = std::find(columns.begin(), columns.end(), column_);
    return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
  }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // Needs the parent interface to exist and to offer a table interface.
  QAccessibleTableInterface* Table() const { return parent()->tableInterface(); }

  QPointer<QTableView> grid_;
  int row_;
  int column_;
};

// Each place is measured in the widget that draws it, then moved by that widget's global origin: a
// column header in the header's viewport, a status cell in the vertical header's viewport, where
// the status column is drawn, and any other cell through visualRect in the grid's viewport.
QRect GridCell::rect() const {
  if (!isValid()) return {};
  const QHeaderView& rows = *grid_->verticalHeader();
  const QHeaderView& columns = *grid_->horizontalHeader();
  QRect local;
  const QWidget* area = nullptr;
  if (row_ == kHeaderRow && column_ == StatusColumn) {  // the corner above the status column
    area = grid_;
    // The corner starts inside the grid's frame and is as wide as the row header and as tall as
    // the column header.
    local = QRect(grid_->frameWidth(), grid_->frameWidth(), rows.width(), columns.height());
  } else if (row_ == kHeaderRow) {
    area = columns.viewport();
    local = QRect(columns.sectionViewportPosition(column_), 0, columns.sectionSize(column_),
                  columns.height());
  } else if (column_ == StatusColumn) {
    area = rows.viewport();
    local = QRect(0, rows.sectionViewportPosition(row_), rows.width(), rows.sectionSize(row_));
  } else {
    area = grid_->viewport();
    local = grid_->visualRect(grid_->model()->index(row_, column_));
  }
  return local.translated(area->mapToGlobal(QPoint(0, 0)));
}

// Headers and invalid cells report an empty state. A cell is invisible when its rect misses the
// grid's global rectangle, as for a row scrolled out of view; status cells stop there, others add
// selection, focus from the current index and the model's editable flag.
QAccessible::State GridCell::state() const {
  QAccessible::State state;
  if (!isValid() || row_ == kHeaderRow) return state;
  const QRect shown(grid_->mapToGlobal(QPoint(0, 0)), grid_->size());
  state.invisible = !shown.intersects(rect());
  if (column_ == StatusColumn) return state;  // drawn as a header: never current or selected
  const QModelIndex index = grid_->model()->index(row_, column_);
  state.selectable = state.focusable = state.extSelectable = true;
  state.selected = grid_->selectionModel()->isSelected(index);
  state.focused = grid_->currentIndex() == index;
  state.editable = index.flags().testFlag(Qt::ItemIsEditable);
  return state;
}

}  // namespace

// Walks the header by visual index so the order follows columns the user moved; StatusColumn goes
// first whatever its visual place and is skipped in the loop so it is not listed twice; hidden
// columns are left out.
std::vector<int> ExposedColumns(const QTableView& grid) {
  std::vector<int> columns{StatusColumn};
  const QHeaderView& header = *grid.horizontalHeader();
  for (int visual = 0; visual < header.count(); ++visual) {
    const int column = header.logicalIndex(visual);
    if (column != StatusColumn && !grid.isColumnHidden(column)) columns.push_back(column);
  }
  return columns;
}

// One header row comes before the data rows, so a cell is at (row + 1) times the number of exposed
// columns plus its position: with three exposed columns, model row 0 in position 2 is child 5. An
// invalid index or a hidden column gives -1.
int GridChildIndex(const QTableView& grid, const QModelIndex& index) {
  const std::vector<int> columns = ExposedColumns(grid);
  const auto at = std::find(columns.begin(), columns.end(), index.column());
  if (!index.isValid() || at == columns.end()) return -1;
  return (index.row() + 1) * static_cast<int>(columns.size()) +
         static_cast<int>(at - columns.begin());
}

GridAccessible::GridAccessible(QTableView* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// The cells registered with Qt are released here through their ids.
GridAccessible::~GridAccessible() { ForgetCells(); }

QTableView* GridAccessible::Grid() const { return static_cast<QTableView*>(widget()); }

void* GridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// Data rows plus the header row, each as wide as the exposed columns: 10 rows by 4 columns give 44
// children.
int GridAccessible::childCount() const { return (rowCount() + 1) * columnCount(); }

QAccessibleInterface* GridAccessible::child(int index) const {
  // The range check comes before the division, so with no exposed columns childCount() is 0 and
  // nothing divides by zero; index 5 with 4 columns is row 0, table column 1.
  if (index < 0 || index >= childCount()) return nullptr;
  return cellAt(index / columnCount() - 1, index % columnCount());
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Only a GridCell of this table that still fits the model gets an index, the inverse of child();
  // a cell in a hidden column gives -1.
  const auto* cell = dynamic_cast<const GridCell*>(child);
  if (!cell || !cell->isValid() || cell->parent() != this) return -1;
  const int column = cell->columnIndex();
  return column < 0 ? -1 : (cell->rowIndex() + 1) * columnCount() + column;
}

// x and y are screen coordinates. The cells' viewport is tried first, then the row header's for
// status cells, then the column header's for headers; any other point inside the grid falls to the
// corner header.
QAccessibleInterface* GridAccessible::childAt(int x, int y) const {
  const QTableView& grid = *Grid();
  const QPoint global(x, y);
  const QHeaderView& rows = *grid.verticalHeader();
  const QHeaderView& columns = *grid.horizontalHeader();
  const auto inside = [&global](const QWidget& area) {
    return area.rect().contains(area.mapFromGlobal(global));
  };
  if (inside(*grid.viewport())) {
    const QModelIndex index = grid.indexAt(grid.viewport()->mapFromGlobal(global));
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
  }
  if (inside(*rows.viewport())) {
    const int row = rows.logicalIndexAt(rows.viewport()->mapFromGlobal(global));
    return row < 0 ? nullptr : Cell(row, StatusColumn);
  }
  if (inside(*columns.viewport())) {
    const int column = columns.logicalIndexAt(columns.viewport()->mapFromGlobal(global));
    return column < 0 ? nullptr : Cell(kHeaderRow, column);
  }
  return inside(grid) ? Cell(kHeaderRow, StatusColumn) : nullptr;
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
  // column is a table column, mapped to its model column through ExposedColumns; rows run from
  // kHeaderRow to the last model row.
  const std::vector<int> columns = ExposedColumns(*Grid());
  if (row < kHeaderRow || row >= rowCount() || column < 0 ||
      column >= static_cast<int>(columns.size()))
    return nullptr;
  return Cell(row, columns[column]);
}

// Recomputed on each call, so a column moved or hidden counts at once.
int GridAccessible::columnCount() const { return static_cast<int>(ExposedColumns(*Grid()).size()); }

int GridAccessible::rowCount() const { return Grid()->model()->rowCount(); }

QString GridAccessible::columnDescription(int column) const {
  // The header cell's name; a column out of range gives an empty string.
  QAccessibleInterface* header = cellAt(kHeaderRow, column);
  return header ? header->text(QAccessible::Name) : QString();
}

QString GridAccessible::rowDescription(int) const { return {}; }

int GridAccessible::selectedCellCount() const { return static_cast<int>(selectedCells().size()); }

QList<QAccessibleInterface*> GridAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  for (const QModelIndex& index : Grid()->selectionModel()->selectedIndexes())
    if (GridChildIndex(*Grid(), index) >= 0) cells << Cell(index.row(), index.column());
  return cells;
}

QList<int> GridAccessible::selectedRows() const {
  const std::vector<int> columns = ExposedColumns(*Grid());
  QList<int> rows;
  // By ranges: Ctrl+A over a million rows is one range, not a million cells.
  for (const QItemSelectionRange& range : Grid()->selectionModel()->selection()) {
    // columns.begin() + 1 skips the status column, always first: a range adds its rows only if it
    // spans a column on view other than status.
    const bool onView = std::any_of(columns.begin() + 1, columns.end(), [&range](int column) {
      return column >= range.left() && column <= range.right();
    });
    for (int row = range.top(); onView && row <= range.bottom(); ++row) rows << row;
  }
  // Ranges may share rows, so the list is sorted and made unique: ranges over rows 1-3 and 2-5
  // give 1, 2, 3, 4, 5.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

int GridAccessible::selectedRowCount() const { return static_cast<int>(selectedRows().size()); }

bool GridAccessible::isRowSelected(int row) const {
  const std::vector<int> columns = ExposedColumns(*Grid());
  const QItemSelectionModel& selection = *Grid()->selectionModel();
  // The rule of selectedRows, tested cell by cell in the exposed columns after the status column.
  return std::any_of(columns.begin() + 1, columns.end(), [&](int column) {
    return selection.isSelected(Grid()->model()->index(row, column));
  });
}

void GridAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
  // Cells stand for places, so an insertion, removal or reset changes what each one means and all
  // are dropped; a data change keeps them, as they read the model on each call.
  if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) ForgetCells();
}

QAccessibleInterface* GridAccessible::Cell(int row, int column) const {
  // One interface per place, so a screen reader gets the same id each time it asks; the registered
  // interface is looked up again by that id.
  const auto known = cells_.find({row, column});
  if (known != cells_.end()) return QAccessible::accessibleInterface(known->second);
  auto* cell = new GridCell(Grid(), row, column);
  cells_[{row, column}] = QAccessible::registerAccessibleInterface(cell);
  return cell;
}

void GridAccessible::ForgetCells() const {
  // Each id is deleted through Qt, and the map is cleared so Cell builds new cells afterwards.
  for (const auto& [place, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}

}  // namespace varnel
