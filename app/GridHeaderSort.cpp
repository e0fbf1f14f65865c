// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridHeaderSort.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <utility>

#include "filelist/FileList.h"

namespace varnel {

namespace {

// A release nearer than this to a border of the header cell ends a resize, not a click.
constexpr int kBorderMargin = 4;

}  // namespace

// Owned by the grid; it watches the header's viewport for the left button and follows the model's
// row count to show or hide the indicator.
GridHeaderSort::GridHeaderSort(QTableView& grid, std::function<void()> finishEditing)
    : QObject(&grid),
      grid_(grid),
      finishEditing_(std::move(finishEditing)),
      header_(*grid.horizontalHeader()),
      headerArea_(*header_.viewport()) {
  headerArea_.installEventFilter(this);
  // A column resized while the button is down cancels the sort that the press began.
  connect(&header_, &QHeaderView::sectionResized, this, [this] { pressedOnName_ = false; });
  QAbstractItemModel* model = grid.model();
  connect(model, &QAbstractItemModel::rowsInserted, this, &GridHeaderSort::UpdateIndicator);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &GridHeaderSort::UpdateIndicator);
  connect(model, &QAbstractItemModel::modelReset, this, &GridHeaderSort::UpdateIndicator);
  UpdateIndicator();
}

bool GridHeaderSort::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &headerArea_) return false;
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const QPoint at = mouse->position().toPoint();
  if (event->type() == QEvent::MouseButtonPress) {
    // The press only records whether it fell on the name column's header; the release decides.
    pressedOnName_ = header_.logicalIndexAt(at) == NewNameColumn;
  } else {
    if (pressedOnName_ && IsSortingRelease(at)) Sort();
    pressedOnName_ = false;
  }
  // The header goes on handling the button itself, so that its borders still resize columns.
  return false;
}

bool GridHeaderSort::IsSortingRelease(const QPoint& released) const {
  if (!CanSort()) return false;
  if (!headerArea_.rect().contains(released)) return false;
  if (header_.logicalIndexAt(released) != NewNameColumn) return false;
  const int left = header_.sectionViewportPosition(NewNameColumn);
  const int right = left + header_.sectionSize(NewNameColumn);
  // A release within kBorderMargin of either border belongs to a resize: a section at 100 and 80
  // wide sorts only for x from 104 to 176.
  return released.x() - left >= kBorderMargin && right - released.x() >= kBorderMargin;
}

bool GridHeaderSort::CanSort() const { return grid_.model()->rowCount() >= 2; }

void GridHeaderSort::Sort() {
  // The edited name is stored before the rows move. order_ flips before sorting, so from
  // AscendingOrder the first call sorts descending.
  finishEditing_();
  order_ = order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  grid_.model()->sort(NewNameColumn, order_);
  UpdateIndicator();
}

void GridHeaderSort::UpdateIndicator() {
  // Shown at the same two rows that CanSort asks for.
  header_.setSortIndicatorShown(grid_.model()->rowCount() >= 2);
  header_.setSortIndicator(NewNameColumn, order_);
}

}  // namespace varnel
