// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's picture: on the application button, as the window's icon, and, drawn by the
// build from the same code, as the icon files that the desktop shows.

#include <QIcon>
#include <QImage>

class QPainter;

namespace varnel {

// The side of the square the picture is drawn in; scale the painter to draw it at any size.
inline constexpr int kAppPictureGrid = 32;

// A blue tile with a sheet of paper whose name line is being rewritten, on the 32-unit grid.
void DrawAppPicture(QPainter& painter);

// The picture as a size x size image on a transparent ground.
QImage AppPictureImage(int size);

// The picture in the usual sizes.
QIcon AppIcon();

}  // namespace varnel
