// SPDX-License-Identifier: GPL-3.0-or-later
// The icon files the build draws show the same picture as the window's icon: every PNG pixel
// for pixel, and the SVG, drawn again by an SVG renderer, within the rounding of its edges.

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#include "app/AppPicture.h"

namespace {

const QString kIcons = QStringLiteral(VARNEL_ICONS);
const QString kName = QStringLiteral("org.varnel.Varnel");

// The largest difference of one colour channel, alpha included, over all pixels.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d :
           {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        largest = std::max(largest, std::abs(d));
    }
  return largest;
}

}  // namespace

class IconFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void everyPngIsTheWindowsPicture() {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const QImage png(kIcons + QStringLiteral("/%1x%1/").arg(size) + kName + ".png");
      QCOMPARE(png.size(), QSize(size, size));
      const QImage drawn = varnel::AppPictureImage(size).convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(LargestDifference(png.convertToFormat(QImage::Format_ARGB32), drawn), 0);
    }
  }

  void theSvgDrawsTheSamePicture() {
    QSvgRenderer svg(kIcons + "/scalable/" + kName + ".svg");
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(0, 0, varnel::kAppPictureGrid, varnel::kAppPictureGrid));
    constexpr int kSize = 128;
    QImage rendered(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter p(&rendered);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    const QImage drawn = varnel::AppPictureImage(kSize);
    // Edges may round differently; a wrong shape or colour differs by far more.
    QVERIFY(LargestDifference(rendered.convertToFormat(QImage::Format_ARGB32),
                              drawn.convertToFormat(QImage::Format_ARGB32)) < 96);
    // Most pixels agree closely: the two are the same picture, not just similar colours.
    int close = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        close += LargestDifference(rendered.copy(x, y, 1, 1), drawn.copy(x, y, 1, 1)) <= 8;
    QVERIFY2(close >= kSize * kSize * 97 / 100, qPrintable(QString::number(close)));
  }
};

QTEST_GUILESS_MAIN(IconFilesTest)
#include "icon_files_test.moc"
