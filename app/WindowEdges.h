// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resizing the frameless window from every edge and corner, as a system frame would let the
// user do: a thin strip along each edge and a square at each corner show the resize cursor and,
// when pressed, hand the resize to the window system. Where it cannot take it (no window
// manager, or one that does not support it), the window follows the pointer itself. The strips
// are hidden while the window is maximised or full screen.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>

namespace varnel {

// Where the window's geometry start goes when the pointer that grabbed its edges moved by
// moved, without becoming smaller than minimum; the opposite edges stay where they are.
QRect ResizedGeometry(const QRect& start, Qt::Edges edges, const QPoint& moved,
                      const QSize& minimum);

// One strip or corner; it covers the window's controls beneath it by only a few pixels.
class WindowEdge : public QWidget {
  Q_OBJECT
 public:
  WindowEdge(Qt::Edges edges, QWidget* window);

  // The edges of the window this one moves.
  Qt::Edges Edges() const { return edges_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Qt::Edges edges_;
  bool following_ = false;  // the window follows the pointer itself, not the window system
  QPoint pressed_;          // global position of the press
  QRect start_;             // the window's geometry at the press
};

// The eight edges of a window, kept along its border as it changes size and state.
class WindowEdges : public QObject {
  Q_OBJECT
 public:
  static constexpr int kThickness = 4;
  static constexpr int kCorner = 12;  // a corner reaches this far along both of its edges

  explicit WindowEdges(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Puts every strip along the border, above the controls, shown unless maximised.
  void Place();

  QWidget& window_;
  std::array<WindowEdge*, 8> edges_;
};

}  // namespace varnel
