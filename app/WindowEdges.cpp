// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowEdges.h"

#include <QEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QWindow>

namespace varnel {

namespace {

Qt::CursorShape CursorFor(Qt::Edges edges) {
  // The two diagonals: top-left and bottom-right share one cursor, the other two corners share the
  // other.
  if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
    return Qt::SizeFDiagCursor;
  if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
    return Qt::SizeBDiagCursor;
  // A single left or right edge resizes sideways; top or bottom resizes up and down.
  return edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

// "topEdge", "bottomLeftEdge" and so on.
QString NameOf(Qt::Edges edges) {
  // Bottom with Left gives "bottomLeft" and then "bottomLeftEdge". Left alone gives "LeftEdge",
  // which the lowercase first letter below turns into "leftEdge".
  QString name;
  if (edges & Qt::TopEdge) name += QStringLiteral("top");
  if (edges & Qt::BottomEdge) name += QStringLiteral("bottom");
  if (edges & Qt::LeftEdge) name += QStringLiteral("Left");
  if (edges & Qt::RightEdge) name += QStringLiteral("Right");
  name += QStringLiteral("Edge");
  name[0] = name[0].toLower();
  return name;
}

}  // namespace

QRect ResizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& moved,
                      const QSize& minimum) {
  QRect to = start;
  if (edges & Qt::LeftEdge)
    to.setLeft(std::min(start.left() + moved.x(), start.right() + 1 - minimum.width()));
  // setWidth keeps the left edge and moves only the right one.
  if (edges & Qt::RightEdge) to.setWidth(std::max(start.width() + moved.x(), minimum.width()));
  if (edges & Qt::TopEdge)
    to.setTop(std::min(start.top() + moved.y(), start.bottom() + 1 - minimum.height()));
  if (edges & Qt::BottomEdge) to.setHeight(std::max(start.height() + moved.y(), minimum.height()));
  return to;
}

WindowEdge::WindowEdge(Qt::Edges edges, QWidget* window) : QWidget(window), edges_(edges) {
  setObjectName(NameOf(edges));
  setCursor(CursorFor(edges));
}

void WindowEdge::mousePressEvent(QMouseEvent* event) {
  // Only the left button resizes; other buttons leave following_ as it was.
  if (event->button() != Qt::LeftButton) return;
  QWindow* handle = window()->windowHandle();
  // When the window system accepts the resize, following_ stays false, so the move events below do
  // nothing.
  if (handle && handle->startSystemResize(edges_)) return;  // the window system takes it over
  following_ = true;
  pressed_ = event->globalPosition().toPoint();
  // The pointer's offset is taken from the press and applied to this geometry, not step by step,
  // so small errors do not pile up.
  start_ = window()->geometry();
}

void WindowEdge::mouseMoveEvent(QMouseEvent* event) {
  if (!following_) return;
  const QPoint moved = event->globalPosition().toPoint() - pressed_;
  window()->setGeometry(ResizedGeometry(start_, edges_, moved, window()->minimumSize()));
}

// Ends a resize the window did itself; after a system resize it was already false.
void WindowEdge::mouseReleaseEvent(QMouseEvent*) { following_ = false; }

// The strips are children of the window, which deletes them; this object is a child of the window
// as well.
WindowEdges::WindowEdges(QWidget& window)
    : QObject(&window),
      window_(window),
      edges_{new WindowEdge(Qt::TopEdge, &window),
             new WindowEdge(Qt::BottomEdge, &window),
             new WindowEdge(Qt::LeftEdge, &window),
             new WindowEdge(Qt::RightEdge, &window),
             new WindowEdge(Qt::TopEdge | Qt::LeftEdge, &window),
             new WindowEdge(Qt::TopEdge | Qt::RightEdge, &window),
             new WindowEdge(Qt::BottomEdge | Qt::LeftEdge, &window),
             new WindowEdge(Qt::BottomEdge | Qt::RightEdge, &window)} {
  // Catches resizes and state changes so the strips follow the border.
  window.installEventFilter(this);
  // Places the strips once for the window's size now, before any resize event has arrived.
  Place();
}

bool WindowEdges::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ &&
      (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
    Place();
  // Returns false so the window still handles its own resize and state events.
  return false;
}

void WindowEdges::Place() {
  const int w = window_.width(), h = window_.height(), t = kThickness, c = kCorner;
  // Maximised or full screen, the strips are hidden, as the window cannot be resized then.
  const bool sizable = !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
  for (WindowEdge* edge : edges_) {
    const Qt::Edges e = edge->Edges();
    const bool horizontal = e & (Qt::TopEdge | Qt::BottomEdge);
    const bool vertical = e & (Qt::LeftEdge | Qt::RightEdge);
    if (horizontal && vertical) {
      // An L along both edges, so that the controls in the corner stay within reach.
      edge->setGeometry(e & Qt::LeftEdge ? 0 : w - c, e & Qt::TopEdge ? 0 : h - c, c, c);
      const QRegion along(0, e & Qt::TopEdge ? 0 : c - t, c, t);
      const QRegion down(e & Qt::LeftEdge ? 0 : c - t, 0, t, c);
      edge->setMask(along.united(down));
    } else if (horizontal) {
      // Top and bottom strips run between the corners, w - 2c wide.
      edge->setGeometry(c, e & Qt::TopEdge ? 0 : h - t, w - 2 * c, t);
    } else {
      // Left and right strips likewise span h - 2c between the corners.
      edge->setGeometry(e & Qt::LeftEdge ? 0 : w - t, c, t, h - 2 * c);
    }
    edge->setVisible(sizable);
    // Keeps each strip above widgets added to the window after it.
    edge->raise();
  }
}

}  // namespace varnel
