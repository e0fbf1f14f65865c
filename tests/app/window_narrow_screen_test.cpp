// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen narrower than its panel: 1024 x 768 drawn at twice the size, 512 x 384 to
// the program. The window opens no wider than the screen with its caption buttons and clock in
// view, the panel scrolls sideways to every control the keyboard reaches, and a double-click on
// the caption maximises the window to the screen.

#include <QLineEdit>
#include <QScreen>

#include "app/CaptionBar.h"
#include "app/CaptionButton.h"
#include "app/StatusBar.h"
#include "window_test_support.h"

using namespace varnel;

namespace {

// Whether a control lies wholly inside the screen's available area and inside every widget
// it lies in, so that it can be seen.
bool Seen(const QWidget& control) {
  const QRect global(control.mapToGlobal(QPoint(0, 0)), control.size());
  if (!control.isVisible() || !control.screen()->availableGeometry().contains(global)) return false;
  for (const QWidget* outer = control.parentWidget(); outer; outer = outer->parentWidget())
    if (!QRect(outer->mapToGlobal(QPoint(0, 0)), outer->size()).contains(global)) return false;
  return true;
}

}  // namespace

class WindowNarrowScreenTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:
  void theWindowOpensOnTheScreen() {
    const QRect screen = window_->screen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(512, 384));
    QVERIFY(screen.contains(window_->frameGeometry()));
    QCOMPARE(window_->width(), 512);
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    for (QWidget* control :
         {static_cast<QWidget*>(bar.CloseButton()), static_cast<QWidget*>(bar.MaximiseButton()),
          static_cast<QWidget*>(bar.MinimiseButton()),
          static_cast<QWidget*>(test::Named<StatusBar>(*window_, "statusBar"))})
      QVERIFY2(Seen(*control), qPrintable(control->objectName()));
    QVERIFY(test::Named<StatusBar>(*window_, "statusBar")->ClockRect().right() <
            test::Named<StatusBar>(*window_, "statusBar")->width());
    // The panel keeps its whole height in view above its scroll bar; only the list gave way.
    QCOMPARE(test::Named<QFrame>(*window_, "panel")->height(), MainWindow::kPanelHeight);
    QVERIFY(test::Named<FileGrid>(*window_, "grid")->height() >= MainWindow::kMinimumGridHeight);
  }

  // Tab reaches every control of the panel, each scrolled into view as it takes the focus.
  void tabScrollsEachControlIntoView() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    test::Named<QLineEdit>(*window_, "deleteFindEdit")->setFocus();
    QStringList unseen, reached;
    for (int i = 0; i < 20; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      if (!test::Named<QFrame>(*window_, "panel")->isAncestorOf(focus)) break;
      reached << focus->objectName();
      if (!Seen(*focus)) unseen << focus->objectName();
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(reached.size(), 20);
    QVERIFY(reached.contains("numberSuffixEdit") && reached.contains("numberEndButton"));
    QCOMPARE(unseen, QStringList());
  }

  void aDoubleClickOnTheCaptionMaximisesToTheScreen() {
    // A window system maximises a window no smaller than its minimum size.
    QCOMPARE(window_->minimumWidth(), 512);
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(60, 10));
    QTRY_VERIFY(window_->isMaximized());
    QTRY_COMPARE(window_->frameGeometry(), window_->screen()->availableGeometry());
    QVERIFY(Seen(*bar.CloseButton()));
  }
};

// On a screen of 1024 x 768 pixels drawn at twice the size.
int main(int argc, char** argv) {
  varnel::test::UseOffscreenScreen(1024, 768, "2");
  varnel::Application app(argc, argv);
  app.setAttribute(Qt::AA_Use96Dpi, true);
  varnel::UseLanguage(varnel::Language::Korean);
  WindowNarrowScreenTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "window_narrow_screen_test.moc"
