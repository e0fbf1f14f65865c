// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moving a row of the grid by dragging its status cell: the row goes to the data row the
// button is released over, all five fields of it. A line across the grid shows where it will
// land meanwhile. While the button is held near the top or bottom edge, the rows scroll so that
// a far target can be reached.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

class QTableView;

namespace varnel {

class GridRowDrag : public QObject {
  Q_OBJECT
 public:
  // Works on grid, which it belongs to; finishEditing stores a name being edited in place.
  GridRowDrag(QTableView& grid, std::function<void()> finishEditing);

  // Whether a row is being dragged.
  bool Dragging() const { return from_ >= 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The data row under a point given in the grid's viewport, or -1.
  int RowAt(const QPoint& inViewport) const;
  // The point of the status column's viewport at, in the grid's viewport.
  QPoint InViewport(const QPoint& at) const;
  // Starts, steers or stops the scrolling by how near the pointer is to an edge.
  void Steer(const QPoint& inViewport);
  // Scrolls one row in the current direction.
  void ScrollStep();
  // Puts the marker where the dragged row would land if let go at the pointer, or hides it.
  void ShowLanding();
  // Puts the dragged row at the row under the release point, if that is another data row.
  void Drop(const QPoint& inViewport);
  // Ends the drag: cursor back, scrolling stopped.
  void End();

  QTableView& grid_;
  std::function<void()> finishEditing_;
  QWidget& status_;  // the viewport of the status column, which receives the drag's events
  QTimer scroll_;
  int from_ = -1;      // model row being dragged
  int direction_ = 0;  // -1 scrolls up, +1 down, 0 not at all
  QPoint pointer_;     // in the grid's viewport, at the last move of the drag
  QWidget* marker_;
};

}  // namespace varnel
