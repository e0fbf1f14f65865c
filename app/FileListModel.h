// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file list as a Qt table model. Model row r is list row r + 1: the list's header row is
// not a data row here but what the horizontal header shows. The list's status field of a row is
// also offered as that row's vertical header text, so a view can show it in a fixed column.
// Every change of the list through the model is a step of its undo history.

#include <QAbstractTableModel>
#include <functional>
#include <vector>

#include "app/RowReasons.h"
#include "filelist/FileList.h"
#include "filelist/ListHistory.h"
#include "rename/Apply.h"
#include "rename/Check.h"

namespace varnel {

class FileListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit FileListModel(FileList& list, QObject* parent = nullptr);

  // Data rows of the list as it stood at the last refresh.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The list's five columns.
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // A field as text (NameText.h): with bytes that are not UTF-8 shown as "\xFF" for display,
  // and as reserved code points for editing. A row drawn red or marked "X" says why in its
  // tooltip and, the same words, in its description for assistive tools.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // "파일명" over the new-name column, "현재 이름" and "폴더" over the disk-name and folder
  // columns; a row's status field beside it, with the row's tooltip and description.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  // New names are editable; every other field is only shown.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Stores an edited new name as its bytes, the reserved code points back as the bytes they
  // stand for.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  // Takes count rows from sourceRow to before destinationChild, all five fields of each.
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                const QModelIndex& destinationParent, int destinationChild) override;
  // Moves every row of rows (model rows, ascending) one place up (by -1) or down (by 1), all
  // five fields of each, as one step of the undo history: the row beside each run of them takes
  // the place the run leaves. What a view has selected goes with its rows. False, and nothing
  // moved, when a row would leave the list.
  bool moveRowsBy(const std::vector<int>& rows, int by);
  // Orders every row by the new name; the status fields stay at their row numbers. What a view
  // has selected and its current cell go with their rows.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Takes in whatever the list's owner changed behind the model's back, which the undo history
  // cannot take over: it forgets every step.
  void refreshAll();
  // Runs change, which changes the list behind the model's back, announced (Announced). What
  // it changed is one step of the undo history.
  void changeList(const std::function<void()>& change);
  // The same for a change of the files on disk (an apply): not a step, and the steps before it
  // are forgotten, since they name files by names they no longer have.
  void changeListOnDisk(const std::function<void()>& change);
  // Takes the newest step back, or makes the step undone last again, announced like any change;
  // false when there is none. What a view has selected and its current cell go with their rows
  // when the step only ordered them.
  bool undo();
  bool redo();
  // The undo history, to be weighed.
  const ListHistory& history() const { return history_; }
  // Draws the new names of the rows that an apply would mark "X" in red, the others as usual.
  void markFailing(const std::vector<RowCheck>& failing);
  // Keeps why the apply just made failed on its rows, for their tooltips.
  void markApplyFailures(const std::vector<RowFailure>& failures);

 signals:
  // The list is about to change: a name edited, the rows sorted, moved or removed, or a change
  // through changeList. listChanged follows.
  void listAboutToChange();
  // The list changed: a name edited, the rows sorted, moved or removed, or taken in afresh
  // after the window's own sweeps.
  void listChanged();

 private:
  // The list row that model row r stands for.
  static int ListRow(int row) { return row + 1; }
  // Tells views that every field and every status shown may have changed.
  void AnnounceAllChanged();
  // Takes in rows added or removed at the end and every field changed, and says so.
  void TakeInChanges();
  // Runs reorder, which puts the rows in the order it returns (FileList::ReorderRows), telling
  // views so that what they have selected and their current cell go with their rows.
  void Reordered(const std::function<std::vector<int>()>& reorder);
  // Undo (back) or redo.
  bool TurnHistory(bool back);
  // Runs change, which changes the list behind the model's back, announced before it and taken
  // in after it, also when it throws: it may have changed part of the list.
  void Announced(const std::function<void()>& change);

  FileList& list_;
  int rows_;  // data rows announced to views so far
  // Tooltips and descriptions by model row, the same reasons in both.
  QVariant RowDescription(int row, int role) const;

  RowReasons reasons_;  // which new names are drawn in red, and why
  ListHistory history_;
};

}  // namespace varnel
