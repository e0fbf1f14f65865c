// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileListModel.h"

#include <QColor>
#include <QTextDocument>
#include <algorithm>

#include "app/NameText.h"

namespace varnel {

FileListModel::FileListModel(FileList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), rows_(list.RowCount() - 1), reasons_(list) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int FileListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::ForegroundRole) {
    if (index.isValid() && index.column() == NewNameColumn &&
        reasons_.Failing(ListRow(index.row())))
      return QColor(Qt::red);
    return {};
  }
  if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
    return index.isValid() ? RowDescription(index.row(), role) : QVariant();
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  // Between a change of the list and the refresh that follows it, a view may still ask for
  // rows the list no longer has.
  if (!index.isValid() || ListRow(index.row()) >= list_.RowCount()) return {};
  const std::string_view field = list_.Cells(index.column(), ListRow(index.row()));
  return role == Qt::DisplayRole ? NameToDisplay(field) : NameToText(field);
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    // The status column shows no header text, but a screen reader names it.
    if (role == Qt::AccessibleTextRole && section == StatusColumn) return tr("상태");
    if (role != Qt::DisplayRole) return {};
    switch (section) {
      case NewNameColumn:
        return tr("파일명");
      case DiskNameColumn:
        return tr("현재 이름");
      case FolderColumn:
        return tr("폴더");
      default:
        return {};
    }
  }
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
    return RowDescription(section, role);
  if (role != Qt::DisplayRole || ListRow(section) >= list_.RowCount()) return {};
  return NameToDisplay(list_.Cells(StatusColumn, ListRow(section)));
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == NewNameColumn) flags |= Qt::ItemIsEditable;
  return flags;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.column() != NewNameColumn) return false;
  const int row = ListRow(index.row());
  const std::string name = TextToName(value.toString());
  if (name == list_.Cells(NewNameColumn, row)) return true;
  emit listAboutToChange();
  history_.Record(list_, [&] { list_.SetCells(NewNameColumn, row, name); });
  emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
  emit listChanged();
  return true;
}

bool FileListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                             const QModelIndex& destinationParent, int destinationChild) {
  if (count != 1 || sourceParent.isValid() || destinationParent.isValid()) return false;
  if (sourceRow < 0 || sourceRow >= rows_ || destinationChild < 0 || destinationChild > rows_)
    return false;
  if (!beginMoveRows(sourceParent, sourceRow, sourceRow, destinationParent, destinationChild))
    return false;
  emit listAboutToChange();
  // Qt names the row the moved one goes before, counted before the move; the list wants the
  // place the row ends up at.
  const int to = destinationChild > sourceRow ? destinationChild - 1 : destinationChild;
  history_.Record(list_, [&] { list_.MoveRow(ListRow(sourceRow), ListRow(to)); });
  endMoveRows();
  const int first = std::min(sourceRow, to), last = std::max(sourceRow, to);
  emit headerDataChanged(Qt::Vertical, first, last);
  emit listChanged();
  return true;
}

bool FileListModel::moveRowsBy(const std::vector<int>& rows, int by) {
  if (rows.empty() || (by != -1 && by != 1)) return false;
  if (rows.front() + by < 0 || rows.back() + by >= rows_) return false;
  std::vector<std::pair<int, int>> runs;  // first and last row of each run
  for (const int row : rows) {
    if (!runs.empty() && row == runs.back().second + 1)
      runs.back().second = row;
    else
      runs.emplace_back(row, row);
  }
  emit listAboutToChange();
  // Each run's neighbour moves past it; the runs below a run are never touched by its move.
  history_.Record(list_, [&] {
    for (const auto& [first, last] : runs) {
      const int beside = by < 0 ? first - 1 : last + 1;
      const int to = by < 0 ? last : first;
      beginMoveRows(QModelIndex(), beside, beside, QModelIndex(), by < 0 ? last + 1 : first);
      list_.MoveRow(ListRow(beside), ListRow(to));
      endMoveRows();
    }
  });
  emit headerDataChanged(Qt::Vertical, std::min(runs.front().first, runs.front().first + by),
                         std::max(runs.back().second, runs.back().second + by));
  emit listChanged();
  return true;
}

void FileListModel::sort(int column, Qt::SortOrder order) {
  if (column != NewNameColumn) return;
  Announced([&] {
    Reordered([&] {
      std::vector<int> former;
      history_.Record(list_, [&] { list_.SortRows(order == Qt::AscendingOrder, &former); });
      for (int& row : former) row -= 1;  // list rows to data rows
      return former;
    });
  });
}

void FileListModel::Reordered(const std::function<std::vector<int>()>& reorder) {
  const QList<QPersistentModelIndex> parents;
  emit layoutAboutToBeChanged(parents, QAbstractItemModel::VerticalSortHint);
  const std::vector<int> order = reorder();
  std::vector<int> placeOf(order.size());
  for (std::size_t now = 0; now < order.size(); ++now) placeOf[order[now]] = int(now);
  const QModelIndexList before = persistentIndexList();
  QModelIndexList after;
  after.reserve(before.size());
  for (const QModelIndex& index : before)
    after << this->index(placeOf[index.row()], index.column());
  changePersistentIndexList(before, after);
  // The status fields and so every row number keep their place; the texts are announced after.
  emit layoutChanged(parents, QAbstractItemModel::VerticalSortHint);
}

void FileListModel::refreshAll() {
  history_.Forget();
  TakeInChanges();
}

void FileListModel::TakeInChanges() {
  const int rows = list_.RowCount() - 1;
  // Rows come and go only at the end (an append, a clear), so views keep their current cell
  // and scroll position for the rows that stay.
  if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows(QModelIndex(), rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
  AnnounceAllChanged();
  emit listChanged();
}

void FileListModel::changeList(const std::function<void()>& change) {
  Announced([&] { history_.Record(list_, change); });
}

void FileListModel::changeListOnDisk(const std::function<void()>& change) {
  history_.Forget();
  Announced(change);
}

bool FileListModel::undo() { return TurnHistory(true); }

bool FileListModel::redo() { return TurnHistory(false); }

bool FileListModel::TurnHistory(bool back) {
  if (back ? !history_.CanUndo() : !history_.CanRedo()) return false;
  const auto turn = [this, back] { back ? history_.Undo(list_) : history_.Redo(list_); };
  const std::vector<int> order = history_.NextRowOrder(back, rows_);
  if (order.empty()) {
    Announced(turn);
    return true;
  }
  // A sort or a move taken back or made again: the selection goes with its rows, as it did then.
  Announced([&] {
    Reordered([&] {
      turn();
      return order;
    });
  });
  return true;
}

void FileListModel::Announced(const std::function<void()>& change) {
  emit listAboutToChange();
  try {
    change();
  } catch (...) {
    TakeInChanges();
    throw;
  }
  TakeInChanges();
}

void FileListModel::markFailing(const std::vector<RowCheck>& failing) {
  if (failing.empty() && !reasons_.AnyFailing()) return;
  reasons_.SetFailing(failing);
  if (rows_ > 0)
    emit dataChanged(index(0, NewNameColumn), index(rows_ - 1, NewNameColumn),
                     {Qt::ForegroundRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void FileListModel::markApplyFailures(const std::vector<RowFailure>& failures) {
  reasons_.SetApplyFailures(failures);
}

QVariant FileListModel::RowDescription(int row, int role) const {
  if (row < 0 || ListRow(row) >= list_.RowCount()) return {};
  const QString text = reasons_.Of(ListRow(row));
  if (text.isEmpty()) return {};
  // A name such as "<b>a</b>" must show as it is, not as markup.
  if (role == Qt::ToolTipRole && Qt::mightBeRichText(text))
    return QStringLiteral("<p style='white-space:pre'>%1</p>")
        .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
  return text;
}

void FileListModel::AnnounceAllChanged() {
  if (rows_ == 0) return;
  emit dataChanged(index(0, 0), index(rows_ - 1, kColumnCount - 1),
                   {Qt::DisplayRole, Qt::EditRole});
  emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

}  // namespace varnel
