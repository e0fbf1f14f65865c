// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's picture into the icon files the desktop shows, with the same code that
// draws the window's icon, so the two never differ:
//   icon_tool <folder> <name> <size>...
// writes <folder>/scalable/<name>.svg and <folder>/<size>x<size>/<name>.png for each size.

#include <QDir>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

#include "app/AppPicture.h"

namespace {

bool WriteSvg(const QString& path) {
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize(QSize(varnel::kAppPictureGrid, varnel::kAppPictureGrid));
  svg.setViewBox(QRect(0, 0, varnel::kAppPictureGrid, varnel::kAppPictureGrid));
  svg.setTitle(QStringLiteral("Varnel"));
  QPainter p;
  if (!p.begin(&svg)) return false;
  p.setRenderHint(QPainter::Antialiasing);
  varnel::DrawAppPicture(p);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: icon_tool <folder> <name> <size>...\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  const QString scalable = folder + QStringLiteral("/scalable");
  bool written =
      QDir().mkpath(scalable) && WriteSvg(scalable + '/' + name + QStringLiteral(".svg"));
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString sized = folder + QStringLiteral("/%1x%1").arg(size);
    written = written && size > 0 && QDir().mkpath(sized) &&
              varnel::AppPictureImage(size).save(sized + '/' + name + QStringLiteral(".png"));
  }
  if (!written) std::fprintf(stderr, "icon_tool: could not write the icons into %s\n", argv[1]);
  return written ? 0 : 1;
}
