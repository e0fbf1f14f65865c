// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace varnel {

// Draws in the 32-unit grid's own coordinates and never scales, so callers set the painter's scale
// first, as AppPictureImage does. The tile is inset one unit on each side, with 6-unit corners.
void DrawAppPicture(QPainter& p) {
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

  // Grey text lines on the front sheet, one above and one below the orange name line.
  p.setBrush(QColor(0xa8, 0xb8, 0xcc));
  p.drawRect(QRectF(9, 13, 10, 2));
  p.drawRect(QRectF(9, 22, 8, 2));
  p.setBrush(QColor(0xf5, 0x8a, 0x1f));  // the name being rewritten, with its caret
  p.drawRect(QRectF(9, 17.5, 8, 2.5));
  p.drawRect(QRectF(18, 16, 1.5, 5.5));
}

QImage AppPictureImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Example: size 16 gives a scale of 0.5, so the 30-unit tile becomes 15 pixels square.
  p.scale(size / double(kAppPictureGrid), size / double(kAppPictureGrid));
  DrawAppPicture(p);
  return image;
}

QIcon AppIcon() {
  QIcon icon;
  // Each size becomes its own pixmap, so the icon has a drawing at each of these sizes.
  for (int size : {16, 18, 22, 32, 48, 64, 128})
    icon.addPixmap(QPixmap::fromImage(AppPictureImage(size)));
  return icon;
}

}  // namespace varnel
