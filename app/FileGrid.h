// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table that shows the file list, with the status column fixed at the left and the
// new-name column under "파일명". Columns 2 to 4 exist in the model and are hidden.
// The user edits names in place, sorts the rows by a click on the name header, moves a row by
// dragging its status cell or with Alt+Up and Alt+Down, removes the selected rows with Delete and
// shows the current names and folders as columns from the header's menu; the grid's own menu
// (GridMenu.h) offers the sort, the moves and the columns to the keyboard. Every change of the
// list, by the user in the grid or by the window through ChangeList, can be undone and redone:
// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y anywhere in the window but in a text field.

#include <QAccessible>
#include <QTableView>
#include <functional>
#include <vector>

#include "filelist/FileList.h"
#include "rename/Apply.h"
#include "rename/Check.h"

class QMenu;

namespace varnel {

class FileListModel;
class GridHeaderSort;
class GridMenu;

class FileGrid : public QTableView {
  Q_OBJECT
 public:
  FileGrid(FileList& list, QWidget* parent = nullptr);

  // The list shown; the window's handlers change it directly inside ChangeList.
  FileList& List();
  // Runs change, which changes the list directly: announced before (listAboutToChange), taken
  // in and redrawn after, also when it throws. What it changed can be undone.
  void ChangeList(const std::function<void()>& change);
  // The same for a change that renames files on disk (an apply or its undo): it cannot be undone
  // here, and neither can the changes before it, which name the files by their former names.
  void ChangeListOnDisk(const std::function<void()>& change);
  // Takes the newest change of the list back, or makes the change undone last again, and
  // redraws; false when there is none, or while the list is locked.
  bool Undo();
  bool Redo();
  // Takes in what changed unannounced, rows added or removed (after AddFile or Clear) and
  // fields, and redraws every cell at once. An unannounced change cannot be undone, nor can the
  // changes before it.
  void Repaint();
  // Moves the current cell to a row, keeping its column, and scrolls it into view.
  void SetCurrentRow(int row);
  // Moves the current cell to a column, keeping its row, and scrolls it into view.
  void SetCurrentColumn(int column);
  // Takes a column out of view; its cells stay with their rows.
  void HideColumn(int column);
  // Whether a name is being edited in place.
  bool Editing() const;
  // Stores the name being edited in place, if any, and closes its editor.
  void FinishEditing();
  // Draws the new names of these rows in red until the next call.
  void MarkFailing(const std::vector<RowCheck>& failing);
  // Keeps why the apply just made failed on these rows, for their tooltips.
  void MarkApplyFailures(const std::vector<RowFailure>& failures);
  // Moves the selected rows (or the current one when none is selected) one place up (by -1) or
  // down (by 1) as one change of the list, the selection and the current cell with them; nothing
  // moves when one of them would leave the list.
  void MoveSelectedRows(int by);
  // While locked, nothing in the grid changes the list: no editing, no Delete, no sorting by the
  // header, no dragging of rows; it still scrolls and shows the current cell.
  void SetListLocked(bool locked);

 signals:
  // The list is about to change, by the user in the grid or inside ChangeList.
  void listAboutToChange();
  // The list changed, by the user in the grid, inside ChangeList or before Repaint.
  void listChanged();

 protected:
  // Enter edits the current name; Delete, without Alt, removes the selected rows (or the
  // current one), keeping one row, emptied, when it would remove them all.
  // The keys of the clipboard do nothing to cells: the grid has no clipboard commands.
  void keyPressEvent(QKeyEvent* event) override;
  // The name column grows and shrinks with the grid, keeping what the user gave or took.
  void resizeEvent(QResizeEvent* event) override;
  // Stores the edited name; Tab or Shift+Tab in the editor then moves on to the next or
  // previous control instead of editing the next cell.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  // Tell a screen reader of the current cell and the selection by their places in the grid's
  // accessible table (GridAccessible.h); Qt's table would count the hidden columns too.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  // Opens the grid's menu: at the current cell for the keyboard, at the pointer for the mouse.
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Tells a listening screen reader that the cell at index became current or (un)selected.
  void AnnounceCell(const QModelIndex& index, QAccessible::Event event);
  // Draws the cells and the status column now, not at the next turn of the event loop.
  void PaintNow();
  // Removes the selected rows, or the current one when none is selected, as one change of the
  // list; the row after the first removed, or the last, becomes current.
  void DeleteSelectedRows();
  // The list rows with a selected cell, ascending, or the current row when none is selected.
  std::vector<int> SelectedListRows() const;
  // Shows the menu of the columns that can be shown, at pos in the header.
  void OfferColumns(const QPoint& pos);
  // Words the column actions in the window's language of the moment and ticks the shown ones.
  void UpdateColumnActions();
  // The width of the columns on view together, no more than the grid shows.
  int WidthOnView() const;
  // Shares width equally among the columns on view, so that all of them fit side by side.
  void ShareWidth(int width);
  // Makes (model row, column) the current, selected cell and scrolls it into view.
  void SetCurrentCell(int row, int column);

  FileListModel* model_;
  FileList& list_;
  QObject* mouseLock_;
  QMenu* columnMenu_;  // swallows the clicks of the cells and headers while the list is locked
  GridHeaderSort* headerSort_;
  GridMenu* menu_;
  bool locked_ = false;
};

}  // namespace varnel
