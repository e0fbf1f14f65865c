#include "AppPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace varnel {

namespace {

// Drawn on a 32-unit grid and scaled, so every size has the same proportions.
QPixmap DrawPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);

  QLinearGradient tile(0, 0, 0, 32);
  tile.setColorAt(0, QColor(0x5b, 0x9b, 0xe0));
  tile.setColorAt(1, QColor(0x1d, 0x5a, 0xa6));
  p.setPen(Qt::NoPen);
  p.setBrush(tile);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);

  p.setBrush(QColor(255, 255, 255, 120));  // the sheet behind: the other files of the list
  p.drawRect(QRectF(11, 5, 14, 18));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(7, 9, 14, 18));

  p.setBrush(QColor(0xa8, 0xb8, 0xcc));
  p.drawRect(QRectF(9, 13, 10, 2));
  p.drawRect(QRectF(9, 22, 8, 2));
  p.setBrush(QColor(0xf5, 0x8a, 0x1f));  // the name being rewritten, with its caret
  p.drawRect(QRectF(9, 17.5, 8, 2.5));
  p.drawRect(QRectF(18, 16, 1.5, 5.5));
  return pixmap;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 18, 22, 32, 48, 64, 128}) icon.addPixmap(DrawPicture(size));
  return icon;
}

}  // namespace varnel
