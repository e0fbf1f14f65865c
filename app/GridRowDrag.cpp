// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridRowDrag.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <utility>

namespace varnel {

namespace {

// The pointer this near to the top or bottom edge of the rows, or beyond, scrolls them.
constexpr int kScrollMargin = 11;
constexpr int kScrollIntervalMs = 50;
constexpr int kMarkerThickness = 2;

}  // namespace

GridRowDrag::GridRowDrag(QTableView& grid, std::function<void()> finishEditing)
    : QObject(&grid),
      grid_(grid),
      finishEditing_(std::move(finishEditing)),
      status_(*grid.verticalHeader()->viewport()),
      marker_(new QWidget(&grid)) {
  status_.installEventFilter(this);
  marker_->setObjectName(QStringLiteral("rowDropMarker"));
  marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  marker_->setAutoFillBackground(true);
  QPalette line = marker_->palette();
  line.setColor(QPalette::Window, grid.palette().color(QPalette::Highlight));
  marker_->setPalette(line);
  marker_->hide();
  scroll_.setInterval(kScrollIntervalMs);
  connect(&scroll_, &QTimer::timeout, this, &GridRowDrag::ScrollStep);
}

bool GridRowDrag::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &status_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return Dragging();
      End();  // a release that never arrived, as when another window took the pointer
      const int row = RowAt(InViewport(mouse->position().toPoint()));
      if (row < 0) return false;
      finishEditing_();
      from_ = row;
      return true;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!Dragging()) return false;
      if (!(mouse->buttons() & Qt::LeftButton)) {
        End();
        return false;
      }
      status_.setCursor(Qt::ClosedHandCursor);
      pointer_ = InViewport(mouse->position().toPoint());
      Steer(pointer_);
      ShowLanding();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!Dragging()) return false;
      if (mouse->button() == Qt::LeftButton) {
        Drop(InViewport(mouse->position().toPoint()));
        End();
      }
      return true;
    }
    default:
      return false;
  }
}

QPoint GridRowDrag::InViewport(const QPoint& at) const {
  return grid_.viewport()->mapFromGlobal(status_.mapToGlobal(at));
}

int GridRowDrag::RowAt(const QPoint& inViewport) const {
  // The status column lies left of the viewport; both share the rows' heights and offsets.
  const QWidget& rows = *grid_.viewport();
  if (inViewport.y() < 0 || inViewport.y() >= rows.height()) return -1;
  if (inViewport.x() < -status_.width() || inViewport.x() >= rows.width()) return -1;
  return grid_.rowAt(inViewport.y());
}

void GridRowDrag::Steer(const QPoint& inViewport) {
  const int height = grid_.viewport()->height();
  if (inViewport.y() < kScrollMargin)
    direction_ = -1;
  else if (inViewport.y() >= height - kScrollMargin)
    direction_ = 1;
  else
    direction_ = 0;
  if (direction_ == 0)
    scroll_.stop();
  else if (!scroll_.isActive())
    scroll_.start();
}

void GridRowDrag::ScrollStep() {
  grid_.verticalScrollBar()->triggerAction(direction_ < 0 ? QAbstractSlider::SliderSingleStepSub
                                                          : QAbstractSlider::SliderSingleStepAdd);
  ShowLanding();
}

// The row lands in the place of the row under the pointer: above it when it comes from below,
// below it when it comes from above.
void GridRowDrag::ShowLanding() {
  const int to = RowAt(pointer_);
  if (to < 0 || to == from_) {
    marker_->hide();
    return;
  }
  const QWidget& rows = *grid_.viewport();
  const int top = grid_.rowViewportPosition(to);
  const int edge = to < from_ ? top : top + grid_.rowHeight(to);
  const int left = grid_.verticalHeader()->geometry().left();
  marker_->setGeometry(left, rows.geometry().top() + edge - kMarkerThickness / 2,
                       rows.geometry().right() + 1 - left, kMarkerThickness);
  marker_->raise();
  marker_->show();
}

void GridRowDrag::Drop(const QPoint& inViewport) {
  const int to = RowAt(inViewport);
  if (to < 0 || to == from_) return;
  // Qt names the row the moved one goes before, counted before the move.
  grid_.model()->moveRows(QModelIndex(), from_, 1, QModelIndex(), to > from_ ? to + 1 : to);
}

void GridRowDrag::End() {
  from_ = -1;
  marker_->hide();
  direction_ = 0;
  scroll_.stop();
  status_.unsetCursor();
}

}  // namespace varnel
