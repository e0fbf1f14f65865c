// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's picture into the Windows icon file that the build puts into varnel.exe,
// with the same code that draws the window's icon:
//   icon_tool <file.ico> <size>...
// Each size is one image of the file, kept as PNG as Windows has read them since Vista.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/AppPicture.h"

namespace {

void AppendLittleEndian(QByteArray& out, unsigned value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

QByteArray PngOfPicture(int size) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  varnel::AppPictureImage(size).save(&buffer, "PNG");
  return png;
}

// The icon file: a header, one 16-byte entry per image, then the images.
QByteArray IconFile(const std::vector<int>& sizes) {
  QByteArray file;
  AppendLittleEndian(file, 0, 2);  // reserved
  AppendLittleEndian(file, 1, 2);  // an icon, not a cursor
  AppendLittleEndian(file, static_cast<unsigned>(sizes.size()), 2);
  QByteArray images;
  unsigned offset = static_cast<unsigned>(6 + 16 * sizes.size());
  for (const int size : sizes) {
    const QByteArray png = PngOfPicture(size);
    AppendLittleEndian(file, size >= 256 ? 0 : size, 1);  // 0 stands for 256
    AppendLittleEndian(file, size >= 256 ? 0 : size, 1);
    AppendLittleEndian(file, 0, 2);   // no palette
    AppendLittleEndian(file, 1, 2);   // planes
    AppendLittleEndian(file, 32, 2);  // bits per pixel
    AppendLittleEndian(file, static_cast<unsigned>(png.size()), 4);
    AppendLittleEndian(file, offset, 4);
    offset += static_cast<unsigned>(png.size());
    images += png;
  }
  return file + images;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_tool <file.ico> <size>...\n");
    return 2;
  }
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > 256) {
      std::fprintf(stderr, "icon_tool: no icon of size %s\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  const QByteArray bytes = IconFile(sizes);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
    std::fprintf(stderr, "icon_tool: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
