// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sorting the grid by a click on the name column's header cell. Each sorting click flips the
// direction, ascending at the start, and then sorts the whole list in it; the header shows the
// direction whenever there is more than one data row to order.

#include <QObject>
#include <functional>

class QHeaderView;
class QPoint;
class QTableView;

namespace varnel {

class GridHeaderSort : public QObject {
  Q_OBJECT
 public:
  // Works on grid, which it belongs to; finishEditing stores a name being edited in place.
  GridHeaderSort(QTableView& grid, std::function<void()> finishEditing);

  // Whether there are rows to order: at least two.
  bool CanSort() const;
  // Flips the direction and sorts every data row in it, as a sorting click does.
  void Sort();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether the left button, pressed on the name column's header, going up at released sorts.
  bool IsSortingRelease(const QPoint& released) const;
  // Shows the direction on the name column's header when there are rows to order.
  void UpdateIndicator();

  QTableView& grid_;
  std::function<void()> finishEditing_;
  QHeaderView& header_;
  QWidget& headerArea_;  // the header's viewport, which receives its mouse events
  Qt::SortOrder order_ = Qt::AscendingOrder;
  // The left button went down on the name column's header cell and has not turned that press
  // into a resize of a column.
  bool pressedOnName_ = false;
};

}  // namespace varnel
