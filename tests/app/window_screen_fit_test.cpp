// SPDX-License-Identifier: GPL-3.0-or-later
// The window fits its screen: drawn at twice the size on a 1280 x 1024 screen (640 x 512 to
// the program), it opens no taller than the screen with the whole panel and status bar in view,
// and a window restored from maximised or minimised lies on the screen again.

#include <QPushButton>
#include <QScreen>

#include "app/CaptionBar.h"
#include "app/ScreenFit.h"
#include "app/StatusBar.h"
#include "window_test_support.h"

using namespace varnel;

Q_DECLARE_METATYPE(Qt::WindowState)

namespace {

// Whether a control lies wholly inside the screen's available area.
bool OnScreen(const QWidget& control) {
  const QRect global(control.mapToGlobal(QPoint(0, 0)), control.size());
  return control.isVisible() && control.screen()->availableGeometry().contains(global);
}

}  // namespace

class WindowScreenFitTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:
  void fittedGeometry_data() {
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("fitted");
    // Into 0, 0, 640 x 512, no smaller than 572 x 347.
    QTest::newRow("inside stays") << QRect(10, 20, 572, 400) << QRect(10, 20, 572, 400);
    QTest::newRow("too tall: shorter, at the top")
        << QRect(34, 0, 572, 640) << QRect(34, 0, 572, 512);
    QTest::newRow("below: moved up") << QRect(0, 300, 600, 400) << QRect(0, 112, 600, 400);
    QTest::newRow("right of it: moved left") << QRect(900, 10, 600, 400) << QRect(40, 10, 600, 400);
    QTest::newRow("above and left: moved in") << QRect(-50, -80, 600, 400) << QRect(0, 0, 600, 400);
    QTest::newRow("too wide and tall: both shrink")
        << QRect(-5, -5, 900, 900) << QRect(0, 0, 640, 512);
    QTest::newRow("narrower than the minimum: its top left on the screen")
        << QRect(-20, 300, 500, 300) << QRect(0, 165, 572, 347);
  }
  void fittedGeometry() {
    QFETCH(QRect, geometry);
    QFETCH(QRect, fitted);
    QCOMPARE(FittedGeometry(geometry, QSize(572, 347), QRect(0, 0, 640, 512)), fitted);
  }

  void centred() {
    QCOMPARE(CentredGeometry(QSize(572, 640), QSize(572, 347), QRect(0, 0, 1920, 1080)),
             QRect(674, 220, 572, 640));
    QCOMPARE(CentredGeometry(QSize(572, 640), QSize(572, 347), QRect(100, 30, 640, 482)),
             QRect(134, 30, 572, 482));
    QCOMPARE(CentredGeometry(QSize(572, 640), QSize(572, 347), QRect(0, 0, 500, 300)),
             QRect(0, 0, 572, 347));
  }

  // Only the list gives way: the panel, the status bar and Apply stay whole and on screen.
  void atTwiceTheSizeTheWindowFitsTheScreen() {
    const QRect screen = window_->screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(640, 512));
    QVERIFY(screen.contains(window_->frameGeometry()));
    QCOMPARE(window_->height(), 512);
    QCOMPARE(test::Named<QFrame>(*window_, "panel")->height(), MainWindow::kPanelHeight);
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->height(), 512 - 29 - 253 - 19);
    for (QWidget* control :
         {static_cast<QWidget*>(test::Named<QPushButton>(*window_, "applyButton")),
          static_cast<QWidget*>(test::Named<StatusBar>(*window_, "statusBar")),
          static_cast<QWidget*>(test::Named<CaptionBar>(*window_, "captionBar"))})
      QVERIFY2(OnScreen(*control), qPrintable(control->objectName()));
  }

  void aRestoredWindowLiesOnTheScreen_data() {
    QTest::addColumn<Qt::WindowState>("from");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("minimised") << Qt::WindowMinimized;
  }
  void aRestoredWindowLiesOnTheScreen() {
    QFETCH(Qt::WindowState, from);
    // Its normal place lies off the screen, as after the screen it was on went or shrank.
    window_->setGeometry(QRect(2000, 1500, 572, 640));
    window_->setWindowState(from);
    QTRY_VERIFY(window_->windowState() & from);
    window_->setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(window_->screen()->availableGeometry().contains(window_->frameGeometry()));
    QCOMPARE(window_->height(), 512);
  }
};

// The window tests' main, on a screen of 1280 x 1024 pixels drawn at twice the size.
int main(int argc, char** argv) {
  varnel::test::UseOffscreenScreen(1280, 1024, "2");
  varnel::Application app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  varnel::UseLanguage(varnel::Language::Korean);
  WindowScreenFitTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_screen_fit_test.moc"
