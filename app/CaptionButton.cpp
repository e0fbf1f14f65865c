// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CaptionButton.h"

#include <QPainter>

namespace varnel {

// Hover events make the button repaint as the pointer comes and goes; without focus, a click
// leaves the keyboard focus where it was.
CaptionButton::CaptionButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
  setFixedSize(kSize, kSize);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

void CaptionButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Pressed counts as hot even when the pointer has left the button.
  const bool hot = underMouse() || isDown();
  // Greyed with the caption while another window is active.
  QColor ink = window()->isActiveWindow() ? QColor(0x1e, 0x39, 0x5b) : QColor(0x8c, 0x96, 0xa3);
  // Only Close turns red, with white ink; the other buttons get a white wash, stronger on hover
  // than when pressed.
  if (hot && glyph_ == Glyph::Close) {
    p.fillRect(rect(), isDown() ? QColor(0xa8, 0x1c, 0x1c) : QColor(0xd9, 0x3a, 0x3a));
    ink = Qt::white;
  } else if (hot) {
    p.fillRect(rect(), isDown() ? QColor(0xff, 0xff, 0xff, 90) : QColor(0xff, 0xff, 0xff, 170));
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, 1.3));
  switch (glyph_) {
    case Glyph::Minimise:
      // Coordinates are on the 16-pixel square; the half-pixel ones centre the 1.3-wide strokes on
      // pixel rows.
      p.drawLine(QPointF(4, 11.5), QPointF(12, 11.5));
      break;
    case Glyph::Maximise:
      // The window's state is read at each paint; CaptionBar repaints this button when that state
      // changes.
      if (window()->isMaximized()) {  // the restore picture: two overlapping windows
        p.drawRect(QRectF(4.5, 6.5, 6, 6));
        p.drawPolyline(
            QPolygonF({{6.5, 6.5}, {6.5, 4.5}, {12.5, 4.5}, {12.5, 10.5}, {10.5, 10.5}}));
      } else {
        p.drawRect(QRectF(4.5, 4.5, 8, 8));
      }
      break;
    case Glyph::Close:
      p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
      p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
      break;
  }
}

}  // namespace varnel
