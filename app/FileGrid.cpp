// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileGrid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <algorithm>
#include <iterator>

#include "app/FileListModel.h"
#include "app/GridAccessible.h"
#include "app/GridHeaderSort.h"
#include "app/GridMenu.h"
#include "app/GridRowDrag.h"
#include "app/GridUndoKeys.h"
#include "app/MenuKeys.h"

namespace varnel {

namespace {

// Also the least width any column is given, in resizeEvent and ShareWidth.
constexpr int kRowHeight = 22;
constexpr int kStatusWidth = 20;
constexpr int kNewNameWidth = 532;
// The columns the header's menu shows and hides, hidden at start.
constexpr Column kColumnsOnDemand[] = {DiskNameColumn, FolderColumn};
// SetListLocked swaps these for NoEditTriggers while the list is locked and puts them back after.
constexpr QAbstractItemView::EditTriggers kEditTriggers = QAbstractItemView::AnyKeyPressed |
                                                          QAbstractItemView::EditKeyPressed |
                                                          QAbstractItemView::SelectedClicked;

// Installed last, it sees the clicks before the sorting and row dragging filters do.
class MouseLock : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Swallows every mouse press, release, double click and move on the areas it filters, so no
  // cell, header or row drag sees them; keys still pass, so the grid scrolls and moves its current
  // cell, and keyPressEvent itself refuses Delete while locked.
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        return true;
      default:
        return false;
    }
  }
};

// Qt takes the first of these families that is installed; the size is in pixels.
QFont CellFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic"),
                    QStringLiteral("Noto Sans CJK KR")});
  font.setPixelSize(12);
  return font;
}

QFont HeaderFont() {
  QFont font;
  font.setFamilies(
      {QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  font.setBold(true);
  return font;
}

}  // namespace

// setModel must come before selectionModel() is used at the end, as the selection model belongs to
// the model set here.
FileGrid::FileGrid(FileList& list, QWidget* parent)
    : QTableView(parent),
      model_(new FileListModel(list, this)),
      list_(list),
      mouseLock_(new MouseLock(this)),
      columnMenu_(new QMenu(this)) {
  setModel(model_);
  connect(model_, &FileListModel::listAboutToChange, this, &FileGrid::listAboutToChange);
  connect(model_, &FileListModel::listChanged, this, &FileGrid::listChanged);
  setFont(CellFont());
  setShowGrid(true);
  setWordWrap(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab goes on to the next control of the window; the arrow keys move between cells.
  setTabKeyNavigation(false);
  setEditTriggers(kEditTriggers);

  // The status column is the vertical header: it stays in place while the names scroll
  // sideways, looks like the header and never takes the current cell or a selection.
  setColumnHidden(StatusColumn, true);
  QHeaderView* rows = verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setDefaultSectionSize(kRowHeight);
  rows->setMinimumSectionSize(kRowHeight);
  rows->setFixedWidth(kStatusWidth);
  rows->setSectionsClickable(false);
  rows->setHighlightSections(false);
  rows->setFont(HeaderFont());

  QHeaderView* columns = horizontalHeader();
  columns->setFixedHeight(kRowHeight);
  columns->setSectionResizeMode(QHeaderView::Interactive);
  columns->setSectionsMovable(false);
  columns->setSectionsClickable(false);
  columns->setHighlightSections(false);
  columns->setFont(HeaderFont());
  columns->setDefaultAlignment(Qt::AlignCenter);
  setColumnWidth(NewNameColumn, kNewNameWidth);
  setCornerButtonEnabled(false);
  columnMenu_->setObjectName(QStringLiteral("columnMenu"));
  // One checkable action per column in kColumnsOnDemand, in the same order, so UpdateColumnActions
  // can find a column's action by its index in columnMenu_.
  for (const Column column : kColumnsOnDemand) {
    QAction* action = columnMenu_->addAction(QString());
    action->setCheckable(true);
    connect(action, &QAction::toggled, this, [this, column](bool shown) {
      // The width is measured before the column is shown or hidden, so the columns on view
      // afterwards share the same room.
      const int width = WidthOnView();
      setColumnHidden(column, !shown);
      ShareWidth(width);
    });
  }
  columns->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(columns, &QHeaderView::customContextMenuRequested, this, &FileGrid::OfferColumns);

  // Both live as children of the grid and act through their event filters.
  headerSort_ = new GridHeaderSort(*this, [this] { FinishEditing(); });
  new GridRowDrag(*this, [this] { FinishEditing(); });
  AddUndoKeys(
      *this, [this] { Undo(); }, [this] { Redo(); });
  // The grid's menu gets the same actions as the header's menu, so ticking a column in either
  // shows or hides it alike.
  menu_ = new GridMenu(*this,
                       {.sort = [this] { headerSort_->Sort(); },
                        .canSort = [this] { return !locked_ && headerSort_->CanSort(); },
                        .moveSelectedRows = [this](int by) { MoveSelectedRows(by); },
                        .canMove = [this] { return !locked_; }},
                       columnMenu_->actions());
  OpenMenuOnShiftF10(*this);
  // Current but not selected: the empty list at start shows no highlighted row.
  selectionModel()->setCurrentIndex(model_->index(0, NewNameColumn), QItemSelectionModel::NoUpdate);
}

FileList& FileGrid::List() { return list_; }

// The model announces the change, records it for undo and takes it in; PaintNow then draws it
// before control returns.
void FileGrid::ChangeList(const std::function<void()>& change) {
  model_->changeList(change);
  PaintNow();
}

void FileGrid::ChangeListOnDisk(const std::function<void()>& change) {
  model_->changeListOnDisk(change);
  PaintNow();
}

bool FileGrid::Undo() {
  if (locked_ || !model_->undo()) return false;
  PaintNow();
  return true;
}

bool FileGrid::Redo() {
  if (locked_ || !model_->redo()) return false;
  PaintNow();
  return true;
}

void FileGrid::Repaint() {
  model_->refreshAll();
  PaintNow();
}

// row counts list rows; the model's row is one less, as SelectedListRows adds one the other way.
void FileGrid::SetCurrentRow(int row) {
  const int column = currentIndex().isValid() ? currentIndex().column() : NewNameColumn;
  SetCurrentCell(row - 1, column);
}

void FileGrid::SetCurrentColumn(int column) {
  const int row = currentIndex().isValid() ? currentIndex().row() : 0;
  SetCurrentCell(row, column);
}

void FileGrid::MarkFailing(const std::vector<RowCheck>& failing) { model_->markFailing(failing); }

void FileGrid::MarkApplyFailures(const std::vector<RowFailure>& failures) {
  model_->markApplyFailures(failures);
}

void FileGrid::HideColumn(int column) { setColumnHidden(column, true); }

bool FileGrid::Editing() const { return state() == QAbstractItemView::EditingState; }

// commitData stores the editor's text through the model's setData; closing with NoHint opens no
// editor on another cell.
void FileGrid::FinishEditing() {
  if (!Editing()) return;
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// The filter sits on the cells' viewport and on both headers' viewports, so the clicks that sort,
// drag rows or edit are all swallowed.
void FileGrid::SetListLocked(bool locked) {
  locked_ = locked;
  setEditTriggers(locked ? QAbstractItemView::NoEditTriggers : kEditTriggers);
  for (QWidget* area : {viewport(), horizontalHeader()->viewport(), verticalHeader()->viewport()}) {
    if (locked)
      area->installEventFilter(mouseLock_);
    else
      area->removeEventFilter(mouseLock_);
  }
}

// Delete while locked is dropped first, before it can remove rows. Enter opens the editor only
// when edit() accepts it; otherwise it falls through to the table.
void FileGrid::keyPressEvent(QKeyEvent* event) {
  const bool editing = Editing();
  const int key = event->key();
  if (locked_ && key == Qt::Key_Delete) return;
  if (!editing && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
      edit(currentIndex(), QAbstractItemView::EditKeyPressed, event)) {
    return;
  }
  if (!editing && key == Qt::Key_Delete) {
    // Alt+Delete is taken and does nothing.
    if (!(event->modifiers() & Qt::AltModifier)) DeleteSelectedRows();
    return;
  }
  if (!editing && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
                   event->matches(QKeySequence::Paste))) {
    // Ignored, the clipboard keys go on to the parent widgets instead of being handled by the
    // table.
    event->ignore();
    return;
  }
  QTableView::keyPressEvent(event);
}

// The name column takes all the grid's change of width: a grid widened from 700 to 900 turns a 532
// column into 732, and it never shrinks below kRowHeight.
void FileGrid::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  const int grown = event->size().width() - event->oldSize().width();
  // An old width below zero marks the first resize, when there is no earlier width to compare.
  if (event->oldSize().width() < 0 || grown == 0) return;
  setColumnWidth(NewNameColumn, std::max(columnWidth(NewNameColumn) + grown, kRowHeight));
}

// Qt would open the next cell's editor for a Tab hint; passing NoHint stops that, and focus then
// leaves the grid.
void FileGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  const bool tabbed = hint == QAbstractItemDelegate::EditNextItem ||
                      hint == QAbstractItemDelegate::EditPreviousItem;
  QTableView::closeEditor(editor, tabbed ? QAbstractItemDelegate::NoHint : hint);
  if (tabbed) focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

void FileGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  AnnounceCell(current, QAccessible::Focus);
  QAbstractItemView::currentChanged(current, previous);  // QTableView's would announce again
}

void FileGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  // The first cell of each, as Qt's table does, without listing a million selected cells.
  if (!selected.isEmpty()) AnnounceCell(selected.first().topLeft(), QAccessible::SelectionAdd);
  if (!deselected.isEmpty())
    AnnounceCell(deselected.first().topLeft(), QAccessible::SelectionRemove);
  QAbstractItemView::selectionChanged(selected, deselected);
}

void FileGrid::AnnounceCell(const QModelIndex& index, QAccessible::Event event) {
  if (!QAccessible::isActive() || !index.isValid()) return;
  const int child = GridChildIndex(*this, index);
  if (child < 0) return;
  QAccessibleEvent announced(this, event);
  announced.setChild(child);
  QAccessible::updateAccessibility(&announced);
}

// repaint() draws at once, unlike update(); both the cells and the status column are drawn.
void FileGrid::PaintNow() {
  viewport()->repaint();
  verticalHeader()->viewport()->repaint();
}

// Rows are list rows, one more than the model's.
std::vector<int> FileGrid::SelectedListRows() const {
  std::vector<int> rows;
  // By ranges: Ctrl+A over a million rows is one range, not a million cells.
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row + 1);
  // Cells picked in several columns of one row give several ranges over that row, so duplicates
  // are removed after sorting.
  if (rows.empty()) rows.push_back(currentIndex().row() + 1);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Without a current cell there is nothing to remove.
void FileGrid::DeleteSelectedRows() {
  if (!currentIndex().isValid()) return;
  const int column = currentIndex().column();
  const std::vector<int> rows = SelectedListRows();
  ChangeList([this, &rows] { list_.RemoveRows(rows); });
  // The first removed row's place becomes current, or the last row when fewer remain: removing
  // list rows 5 to 7 of 10 makes model row 4, the former row 8, current.
  SetCurrentCell(std::min(rows.front() - 1, model_->rowCount() - 1), column);
}

void FileGrid::MoveSelectedRows(int by) {
  if (locked_ || !currentIndex().isValid()) return;
  // An open edit is stored first, so the edited text moves with its row.
  FinishEditing();
  std::vector<int> rows = SelectedListRows();
  for (int& row : rows) row -= 1;  // the model's rows
  if (model_->moveRowsBy(rows, by)) {
    scrollTo(currentIndex());
    PaintNow();
  }
}

// A menu asked for by the keyboard opens under the current cell, or at the viewport's corner when
// there is none.
void FileGrid::contextMenuEvent(QContextMenuEvent* event) {
  QPoint at = event->globalPos();
  if (event->reason() != QContextMenuEvent::Mouse) {
    const QRect cell = visualRect(currentIndex());
    at = viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint(0, 0));
  }
  UpdateColumnActions();
  menu_->popup(at);
}

void FileGrid::OfferColumns(const QPoint& pos) {
  UpdateColumnActions();
  columnMenu_->popup(horizontalHeader()->viewport()->mapToGlobal(pos));
}

// The index into actions matches the index into kColumnsOnDemand, as the constructor added them in
// that order.
void FileGrid::UpdateColumnActions() {
  const QList<QAction*> actions = columnMenu_->actions();
  for (std::size_t i = 0; i < std::size(kColumnsOnDemand); ++i) {
    const Column column = kColumnsOnDemand[i];
    QAction* action = actions[static_cast<int>(i)];
    // Worded when shown, so that the menu speaks the window's language of the moment.
    action->setText(model_->headerData(column, Qt::Horizontal).toString());
    // The blocker keeps setChecked from firing toggled, which would otherwise show or hide the
    // column and share its width again.
    const QSignalBlocker quiet(action);
    action->setChecked(!isColumnHidden(column));
  }
}

// Counted from NewNameColumn, as the status column is the vertical header; capped at the viewport
// so sharing never makes the columns wider than what is seen.
int FileGrid::WidthOnView() const {
  int width = 0;
  for (int column = NewNameColumn; column < model_->columnCount(); ++column)
    if (!isColumnHidden(column)) width += columnWidth(column);
  return std::min(width, viewport()->width());
}

// The last shown column takes what division leaves over: 800 among three columns gives 266, 266
// and 268. No column gets less than kRowHeight.
void FileGrid::ShareWidth(int width) {
  std::vector<int> shown;
  for (int column = NewNameColumn; column < model_->columnCount(); ++column)
    if (!isColumnHidden(column)) shown.push_back(column);
  const int share = width / static_cast<int>(shown.size());
  for (const int column : shown) {
    const int given = column == shown.back() ? width : share;
    setColumnWidth(column, std::max(given, kRowHeight));
    width -= given;
  }
}

// A row or column outside the model gives an invalid index, and then nothing changes.
void FileGrid::SetCurrentCell(int row, int column) {
  const QModelIndex cell = model_->index(row, column);
  if (!cell.isValid()) return;
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
  scrollTo(cell);
}

}  // namespace varnel
