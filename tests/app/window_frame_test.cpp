// SPDX-License-Identifier: GPL-3.0-or-later
// The frame around the controls: the caption bar and its window buttons, the window menu, the
// status bar with its clock and size grip, the notice box, and how exceptions are shown.

#include <QContextMenuEvent>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSizeGrip>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "app/CaptionBar.h"
#include "app/CaptionButton.h"
#include "app/StatusBar.h"
#include "window_test_support.h"

using namespace varnel;
using varnel::test::BoxRecorder;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // Filters every event of the given widget from now on. The counter must be created before the
  // paints it is meant to see.
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  // Only Paint events are counted. Returning false lets each event still reach the widget, so
  // counting does not change what is drawn.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// What a real box looked like while it was open.
struct SeenBox {
  // This stays false when no QMessageBox was the active modal widget at the moment the timer
  // fired.
  bool found = false;
  QString caption, text;
  Qt::WindowModality modality = Qt::NonModal;
  bool onTop = false;
  // This becomes true when the box had a parent widget, and false for a top-level box.
  bool owned = true;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Shows a box through show() on screen, looks at it once it is up, and presses its OK button.
SeenBox ShowAndInspect(const std::function<void()>& show) {
  SeenBox seen;
  // The zero-delay timer is queued before show() runs. If show() runs the box modally, the timer
  // fires inside that nested event loop, with the box already up.
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // When the active modal widget is not a QMessageBox, nothing is recorded and found stays
    // false.
    if (!box) return;
    seen = {true,
            box->windowTitle(),
            box->text(),
            box->windowModality(),
            bool(box->windowFlags() & Qt::WindowStaysOnTopHint),
            box->parentWidget() != nullptr,
            box->icon(),
            box->standardButtons()};
    // Pressing OK closes the box, which ends the modal loop and lets show() return.
    box->button(QMessageBox::Ok)->click();
  });
  show();
  return seen;
}

}  // namespace

class WindowFrameTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:

  // ---- The clock

  void clockText_data() {
    // The rows check zero padding of each field, a 24-hour afternoon hour, and both ends of the
    // day.
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("morning") << QTime(9, 5, 7) << "09:05:07";
    QTest::newRow("evening, 24-hour") << QTime(21, 5, 7) << "21:05:07";
    QTest::newRow("midnight") << QTime(0, 0, 0) << "00:00:00";
    QTest::newRow("last second") << QTime(23, 59, 59) << "23:59:59";
  }
  void clockText() {
    QFETCH(QTime, time);
    QFETCH(QString, text);
    QCOMPARE(ClockText(time), text);
  }

  void clockShowsTheTimeAndRepaintsOncePerSecond() {
    StatusBar& bar = *test::Named<StatusBar>(*window_, "statusBar");
    // QTRY is needed because the clock panel may not have been filled yet when the test starts.
    // Panel 2 is the one read as the clock.
    QTRY_COMPARE(bar.PanelText(2), ClockText(QTime::currentTime()));
    // The counter starts only once the panel already shows the current time, so earlier paints are
    // not counted.
    PaintCounter counter(bar);
    // Two changes of the text: some twenty ticks, however late a busy machine lets them come.
    QString shown = bar.PanelText(2);
    int changes = 0;
    // The wait polls for up to 10 seconds. It returns true on the second time the panel's text
    // differs from the last text seen.
    QVERIFY(QTest::qWaitFor(
        [&] {
          if (bar.PanelText(2) == shown) return false;
          shown = bar.PanelText(2);
          return ++changes == 2;
        },
        10000));
    // The first change's repaint is done; the second's may be still due.
    QVERIFY2(counter.paints >= 1 && counter.paints <= 3,
             qPrintable(QString::number(counter.paints)));
  }

  // ---- Exceptions

  void fullStop_data() {
    // The rows expect a full stop only when the last byte sorts above '.'. '/' is 0x2F, '.' is
    // 0x2E, '-' is 0x2D, and blank and ')' are lower still. Bytes count as unsigned, so a UTF-8
    // trailing byte counts as high.
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("empty stays empty") << QByteArray("") << QByteArray("");
    QTest::newRow("letter") << QByteArray("abc") << QByteArray("abc.");
    QTest::newRow("digit") << QByteArray("code 5") << QByteArray("code 5.");
    QTest::newRow("already a full stop") << QByteArray("done.") << QByteArray("done.");
    QTest::newRow("slash sorts above") << QByteArray("a/") << QByteArray("a/.");
    QTest::newRow("hyphen sorts below") << QByteArray("a-") << QByteArray("a-");
    QTest::newRow("blank sorts below") << QByteArray("a ") << QByteArray("a ");
    QTest::newRow("bracket sorts below") << QByteArray("(x)") << QByteArray("(x)");
    QTest::newRow("Korean last byte is high") << QByteArray("사진") << QByteArray("사진.");
    // This is the start-value conversion message without its stop. Its last byte is a digit, so it
    // gains the full stop the window test expects.
    QTest::newRow("conversion error")
        << QByteArray(
               "'abc' is not a number: the start value takes hexadecimal digits after \"$\", \"x\" "
               "or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647")
        << QByteArray(
               "'abc' is not a number: the start value takes hexadecimal digits after \"$\", \"x\" "
               "or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.");
  }
  void fullStop() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    // The message makes a round trip through std::string, so WithFullStop sees raw bytes, not Qt
    // characters.
    QCOMPARE(QByteArray::fromStdString(WithFullStop(message.toStdString())), shown);
  }

  void startUpGuardShowsAnExceptionAndReturnsZero() {
    BoxRecorder boxes;
    // RunGuarded returns 0 even though the wrapped function threw. The exception surfaces only as
    // the box.
    QCOMPARE(RunGuarded([] { throw std::runtime_error("start failed"); }), 0);
    QCOMPARE(boxes.boxes.size(), 1u);
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
    QCOMPARE(boxes.boxes[0].caption, QString("Varnel"));
    QCOMPARE(boxes.boxes[0].text, QString("start failed."));
  }

  void startUpGuardShowsAForeignObjectWithAnEmptyText() {
    BoxRecorder boxes;
    // An object that is not a std::exception gives a null, empty text, still in an error box.
    QCOMPARE(RunGuarded([] { throw 42; }), 0);
    QCOMPARE(boxes.Texts(), QStringList{QString()});
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
  }

  void startUpGuardShowsNothingWhenAllGoesWell() {
    BoxRecorder boxes;
    bool ran = false;
    // Success also returns 0, and the function is run exactly as given.
    QCOMPARE(RunGuarded([&ran] { ran = true; }), 0);
    QVERIFY(ran);
    QVERIFY(boxes.boxes.empty());
  }

  void realErrorBox() {
    // The real ShowException is used here, not the recorder, so the box's own properties can be
    // read while it is open.
    const SeenBox seen = ShowAndInspect([] { ShowException("it broke"); });
    QVERIFY(seen.found);
    QCOMPARE(seen.caption, QString("Varnel"));
    QCOMPARE(seen.text, QString("it broke."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    // Only the OK button is offered.
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  // ---- The application button and its notice

  void applicationButtonShowsTheNotice() {
    BoxRecorder boxes;
    QTest::mouseClick(test::Named<QToolButton>(*window_, "aboutButton"), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), 1u);
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Notice);
    QCOMPARE(boxes.boxes[0].caption, QString("Varnel"));
    // The notice text holds the program name followed by the version from the VARNEL_VERSION
    // macro, joined by string-literal concatenation.
    QVERIFY(boxes.boxes[0].text.contains("Varnel " VARNEL_VERSION));
    QVERIFY(!test::Named<QToolButton>(*window_, "aboutButton")->icon().isNull());
  }

  void realNoticeBoxBlocksTheWholeProgramAndStaysOnTop() {
    // The notice blocks every window of the program, stays above them, and has no parent widget.
    const SeenBox seen = ShowAndInspect([] { ShowNotice(QStringLiteral("about")); });
    QVERIFY(seen.found);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QVERIFY(seen.onTop);
    QVERIFY(!seen.owned);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.text, QString("about"));
  }

  void theWindowHasTheKeyboardAgainAfterABox() {
    // This is checked for both the notice and an ordinary message box.
    const std::function<void()> shows[] = {[] { ShowNotice(QStringLiteral("about")); },
                                           [] { ShowMessage(QStringLiteral("done")); }};
    for (const auto& show : shows) {
      window_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
      // The find field gets the focus before the box opens, so the check after the box can tell
      // where the focus went back to.
      test::Named<QLineEdit>(*window_, "replaceFindEdit")->setFocus();
      QVERIFY(ShowAndInspect(show).found);
      // QTRY is needed because giving activation back to the window after the box closes may take
      // a few events.
      QTRY_COMPARE(QApplication::activeWindow(), window_.get());
      QCOMPARE(QApplication::focusWidget(), test::Named<QLineEdit>(*window_, "replaceFindEdit"));
    }
  }

  // ---- The caption bar

  void doubleClickTogglesMaximised() {
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    // Each double click is followed by an explicit release, so no button is left down on the bar
    // before the next step.
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QVERIFY(window_->isMaximized());
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QVERIFY(!window_->isMaximized());
  }

  void windowButtons() {
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    QTest::mouseClick(bar.MaximiseButton(), Qt::LeftButton);
    QVERIFY(window_->isMaximized());
    QTest::mouseClick(bar.MaximiseButton(), Qt::LeftButton);
    QVERIFY(!window_->isMaximized());
    QTest::mouseClick(bar.MinimiseButton(), Qt::LeftButton);
    QVERIFY(window_->isMinimized());
    window_->showNormal();
    BoxRecorder boxes;
    QTest::mouseClick(bar.CloseButton(), Qt::LeftButton);
    // Closing hides the window directly, with no confirmation box.
    QVERIFY(!window_->isVisible());
    QVERIFY(boxes.boxes.empty());
  }

  void draggingTheBarMovesTheWindow() {
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    const QPoint before = window_->pos();
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    // The pointer moves from (300, 10) to (340, 35) while pressed, so the window should move by
    // (40, 25).
    QTest::mouseMove(&bar, QPoint(340, 35));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(340, 35));
    QCOMPARE(window_->pos(), before + QPoint(40, 25));
  }

  void aSmallTwitchDoesNotMoveTheWindow() {
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    const QPoint before = window_->pos();
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    // A move of (2, 1) pixels counts as a twitch and must not shift the window at all.
    QTest::mouseMove(&bar, QPoint(302, 11));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(302, 11));
    QCOMPARE(window_->pos(), before);
  }

  void draggingDoesNothingWhileMaximised() {
    // Once maximised, a drag with the same numbers as the moving case leaves the geometry and the
    // maximised state alone.
    window_->showMaximized();
    const QRect before = window_->geometry();
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseMove(&bar, QPoint(340, 35));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(340, 35));
    QCOMPARE(window_->geometry(), before);
    QVERIFY(window_->isMaximized());
  }

  void rightClickOpensTheWindowMenu() {
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    QMenu& menu = *bar.WindowMenu();
    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(200, 10));
    QTRY_VERIFY(menu.isVisible());
    // The menu either covers the click point or has its top left corner exactly there.
    QVERIFY(menu.geometry().contains(bar.mapToGlobal(QPoint(200, 10))) ||
            menu.pos() == bar.mapToGlobal(QPoint(200, 10)));
    // restore, move, size, minimise, maximise, -, close, and the window's own: -, undo the last
    // apply
    const QList<QAction*> actions = menu.actions();
    // There are seven window commands, a separator and the window's undo action, so index 8 is the
    // undo action.
    QCOMPARE(actions.size(), 9);
    QCOMPARE(actions[8], test::Named<QAction>(*window_, "undoApplyAction"));
    // Move and Size carry Korean labels with the mnemonics M and S.
    QCOMPARE(actions[1]->text(), QString("이동(&M)"));
    QCOMPARE(actions[2]->text(), QString("크기 조정(&S)"));
    // In the normal state Restore is disabled, while Move, Size, Minimise and Maximise are all
    // enabled.
    QVERIFY(!actions[0]->isEnabled());
    for (int i : {1, 2, 3, 4}) QVERIFY(actions[i]->isEnabled());
    // Index 4 is Maximise. The menu is hidden by hand because trigger() does not close it.
    actions[4]->trigger();
    menu.hide();
    QVERIFY(window_->isMaximized());

    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(200, 10));
    QTRY_VERIFY(menu.isVisible());
    // Once maximised, Restore becomes enabled, and Move, Size and Maximise become disabled.
    // Minimise, at index 3, is not checked here.
    QVERIFY(actions[0]->isEnabled());
    for (int i : {1, 2, 4}) QVERIFY(!actions[i]->isEnabled());
    actions[0]->trigger();
    menu.hide();
    QVERIFY(!window_->isMaximized());

    // Index 6 is Close, which hides the window.
    actions[6]->trigger();
    QVERIFY(!window_->isVisible());
  }

  // The menu's Move and Size follow the pointer until a click; Escape puts the window back.
  void moveAndSizeFromTheWindowMenu() {
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    const QList<QAction*> actions = bar.WindowMenu()->actions();
    const QRect start = window_->geometry();
    const QPoint at(300, 10);
    // The cursor is put at a known point, so the offset moved afterwards is exactly the window's
    // offset.
    QCursor::setPos(bar.mapToGlobal(at));

    actions[1]->trigger();  // Move
    QTest::mouseMove(&bar, at + QPoint(30, 20));
    // The window follows the pointer's offset, (30, 20), and keeps its size.
    QTRY_COMPARE(window_->pos(), start.topLeft() + QPoint(30, 20));
    QCOMPARE(window_->size(), start.size());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
    QTest::mouseMove(&bar, at + QPoint(90, 90));
    // The motion of (90, 90) after the click has no effect, because the click ended the move.
    QCOMPARE(window_->pos(), start.topLeft() + QPoint(30, 20));  // the click ended it

    const QRect moved = window_->geometry();
    QCursor::setPos(bar.mapToGlobal(at));
    // Size is measured from the moved geometry, so only the width and height change.
    actions[2]->trigger();  // Size, from the bottom right corner
    QTest::mouseMove(&bar, at + QPoint(50, 40));
    QTRY_COMPARE(window_->size(), moved.size() + QSize(50, 40));
    QCOMPARE(window_->pos(), moved.topLeft());
    QTest::keyClick(&bar, Qt::Key_Escape);
    // Escape brings back the geometry from before Size began. The earlier, finished Move stays.
    QCOMPARE(window_->geometry(), moved);
  }

  // The keys go wherever the focus was: the bar holds the keyboard until Enter or Escape.
  void moveAndSizeByKeyboard_data() {
    QTest::addColumn<int>("command");  // place in the window menu
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QSize>("grown");
    using K = QList<QKeyCombination>;
    const QKeyCombination fine = Qt::ControlModifier | Qt::Key_Left;
    // Move is place 1 in the window menu and Size is place 2.
    constexpr int kMove = 1, kSize = 2;
    // Move: 8 pixels an arrow, 1 with Ctrl; Enter keeps, Escape goes back.
    QTest::newRow("move right and down")
        << kMove << K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << QPoint(16, 8)
        << QSize(0, 0);
    // Ctrl steps by 1, so two Lefts and one Up give (-2, -1). Enter ends the move just as Return
    // does.
    QTest::newRow("move left and up finely")
        << kMove << K{fine, fine, Qt::ControlModifier | Qt::Key_Up, Qt::Key_Enter} << QPoint(-2, -1)
        << QSize(0, 0);
    QTest::newRow("move given up")
        << kMove << K{Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape} << QPoint() << QSize(0, 0);
    // A and Tab are ignored and the mode stays on, so only the one Right counts: (8, 0).
    QTest::newRow("other keys do nothing")
        << kMove << K{Qt::Key_A, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Return} << QPoint(8, 0)
        << QSize(0, 0);
    // Size: the bottom right corner moves, the top left stays.
    QTest::newRow("size larger") << kSize
                                 << K{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
                                 << QPoint() << QSize(8, 16);
    QTest::newRow("size smaller finely")
        << kSize << K{fine, Qt::ControlModifier | Qt::Key_Up, Qt::Key_Return} << QPoint()
        << QSize(0, -1);  // the window is as narrow as it may be already
    // Two Lefts at the minimum width change nothing, and no shrink is carried over. The single
    // Right then grows the width by 8 at once.
    QTest::newRow("size back from the smallest at once")
        << kSize << K{Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return} << QPoint()
        << QSize(8, 0);
    QTest::newRow("size given up")
        << kSize << K{Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape} << QPoint() << QSize(0, 0);
  }
  void moveAndSizeByKeyboard() {
    QFETCH(int, command);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QPoint, moved);
    QFETCH(QSize, grown);
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    // Every size row assumes the window starts at its minimum width.
    QCOMPARE(window_->width(), window_->minimumWidth());
    const QRect start = window_->geometry();
    bar.WindowMenu()->actions()[command]->trigger();
    // Triggering the command makes the bar grab the keyboard.
    QCOMPARE(QWidget::keyboardGrabber(), &bar);
    for (QKeyCombination key : keys)
      QTest::keyClick(static_cast<QWidget*>(nullptr), key.key(), key.keyboardModifiers());
    // Enter, Return or Escape ends the mode and releases the grab.
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QCOMPARE(window_->pos(), start.topLeft() + moved);
    QCOMPARE(window_->size(), start.size() + grown);
    // The focus is back on the field that had it before the command.
    QCOMPARE(window_->focusWidget(),
             test::Named<QLineEdit>(*window_, "deleteFindEdit"));  // where it was
  }

  // The pointer and the keys move the window together, each from where the other left it.
  void keysAndPointerTogether() {
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    const QPoint start = window_->pos();
    const QPoint pointer = bar.mapToGlobal(QPoint(300, 10));
    QCursor::setPos(pointer);
    bar.WindowMenu()->actions()[1]->trigger();  // Move
    QTest::keyClick(&bar, Qt::Key_Right);
    QTest::mouseMove(&bar, bar.mapFromGlobal(pointer + QPoint(5, 7)));
    QTest::keyClick(&bar, Qt::Key_Down);
    QTest::keyClick(&bar, Qt::Key_Return);
    // Right adds 8, the pointer adds (5, 7) and Down adds 8, giving (13, 15). Each input starts
    // from where the last one left the window.
    QCOMPARE(window_->pos(), start + QPoint(8 + 5, 7 + 8));
  }

  // The application button opens the window menu for the keyboard (the menu key, Shift+F10).
  void theApplicationButtonOffersTheWindowMenu_data() {
    QTest::addColumn<bool>("shiftF10");
    QTest::newRow("menu key") << false;  // as the window system hands it over
    QTest::newRow("Shift+F10") << true;
  }
  void theApplicationButtonOffersTheWindowMenu() {
    QFETCH(bool, shiftF10);
    QToolButton& button = *test::Named<QToolButton>(*window_, "aboutButton");
    if (shiftF10) {
      // The button needs the focus for Shift+F10 to reach it.
      button.setFocus(Qt::TabFocusReason);
      QTest::keyClick(&button, Qt::Key_F10, Qt::ShiftModifier);
    } else {
      QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                button.mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(&button, &menuKey);
    }
    QMenu& menu = *test::Named<CaptionBar>(*window_, "captionBar")->WindowMenu();
    QTRY_VERIFY(menu.isVisible());
    // The menu opens at the button's bottom left corner, whatever point the event carried.
    QCOMPARE(menu.pos(), button.mapToGlobal(QPoint(0, button.height())));
    // Move is offered because the window is not maximised.
    QVERIFY(menu.actions()[1]->isEnabled());  // Move
    menu.hide();
  }

  // Another window active: the caption and its buttons are drawn greyed.
  void theInactiveCaptionIsDimmed() {
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    // This is the reference image of the active bar, compared again once the window is active once
    // more.
    const QImage active = bar.grab().toImage();
    QWidget other;
    other.setGeometry(window_->geometry().translated(40, 40));
    other.show();
    other.activateWindow();
    QTRY_VERIFY(!window_->isActiveWindow());
    const QImage inactive = bar.grab().toImage();
    window_->activateWindow();
    QTRY_VERIFY(window_->isActiveWindow());
    // Reactivating gives exactly the same pixels, so the dimming does not linger.
    QCOMPARE(bar.grab().toImage(), active);

    // The darkest ink of the caption's text and of each button is lighter while inactive.
    const auto darkest = [](const QImage& image, const QRect& area) {
      // This is the lowest grey value, from 0 to 255, over the area, edges included.
      int least = 255;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          least = std::min(least, qGray(image.pixel(x, y)));
      return least;
    };
    QList<QRect> areas{bar.TitleRect()};
    for (CaptionButton* button : {bar.MinimiseButton(), bar.MaximiseButton(), bar.CloseButton()})
      areas << button->geometry();
    // Each area's darkest ink must be more than 40 grey levels lighter while inactive.
    for (const QRect& area : areas)
      QVERIFY2(
          darkest(inactive, area) > darkest(active, area) + 40,
          qPrintable(QString("%1 vs %2").arg(darkest(inactive, area)).arg(darkest(active, area))));
  }

  void sizeGripOnlyWhileNotMaximised() {
    // The grip shows in the normal state, hides once the window is maximised, and shows again
    // after showNormal.
    QSizeGrip& grip = *test::Named<StatusBar>(*window_, "statusBar")->SizeGrip();
    QVERIFY(grip.isVisible());
    window_->showMaximized();
    QTRY_VERIFY(!grip.isVisible());
    window_->showNormal();
    QTRY_VERIFY(grip.isVisible());
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
