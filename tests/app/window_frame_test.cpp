// The frame around the controls: the caption bar and its window buttons, the window menu, the
// status bar with its clock and size grip, the notice box, and how exceptions are shown.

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
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// What a real box looked like while it was open.
struct SeenBox {
  bool found = false;
  QString caption, text;
  Qt::WindowModality modality = Qt::NonModal;
  bool onTop = false;
  bool owned = true;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Shows a box through show() on screen, looks at it once it is up, and presses its OK button.
SeenBox ShowAndInspect(const std::function<void()>& show) {
  SeenBox seen;
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = {true,
            box->windowTitle(),
            box->text(),
            box->windowModality(),
            bool(box->windowFlags() & Qt::WindowStaysOnTopHint),
            box->parentWidget() != nullptr,
            box->icon(),
            box->standardButtons()};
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
    StatusBar& bar = *window_->statusBar;
    QTRY_COMPARE(bar.PanelText(2), ClockText(QTime::currentTime()));
    PaintCounter counter(bar);
    // Two changes of the text: some twenty ticks, however late a busy machine lets them come.
    QString shown = bar.PanelText(2);
    int changes = 0;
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
    QTest::newRow("conversion error") << QByteArray("'abc' is not a valid integer value")
                                      << QByteArray("'abc' is not a valid integer value.");
  }
  void fullStop() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(WithFullStop(message.toStdString())), shown);
  }

  void startUpGuardShowsAnExceptionAndReturnsZero() {
    BoxRecorder boxes;
    QCOMPARE(RunGuarded([] { throw std::runtime_error("start failed"); }), 0);
    QCOMPARE(boxes.boxes.size(), 1u);
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
    QCOMPARE(boxes.boxes[0].caption, QString("Varnel"));
    QCOMPARE(boxes.boxes[0].text, QString("start failed."));
  }

  void startUpGuardShowsAForeignObjectWithAnEmptyText() {
    BoxRecorder boxes;
    QCOMPARE(RunGuarded([] { throw 42; }), 0);
    QCOMPARE(boxes.Texts(), QStringList{QString()});
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
  }

  void startUpGuardShowsNothingWhenAllGoesWell() {
    BoxRecorder boxes;
    bool ran = false;
    QCOMPARE(RunGuarded([&ran] { ran = true; }), 0);
    QVERIFY(ran);
    QVERIFY(boxes.boxes.empty());
  }

  void realErrorBox() {
    const SeenBox seen = ShowAndInspect([] { ShowException("it broke"); });
    QVERIFY(seen.found);
    QCOMPARE(seen.caption, QString("Varnel"));
    QCOMPARE(seen.text, QString("it broke."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  // ---- The application button and its notice

  void applicationButtonShowsTheNotice() {
    BoxRecorder boxes;
    QTest::mouseClick(window_->aboutButton, Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), 1u);
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Notice);
    QCOMPARE(boxes.boxes[0].caption, QString("Varnel"));
    QVERIFY(boxes.boxes[0].text.contains("Varnel " VARNEL_VERSION));
    QVERIFY(!window_->aboutButton->icon().isNull());
  }

  void realNoticeBoxBlocksTheWholeProgramAndStaysOnTop() {
    const SeenBox seen = ShowAndInspect([] { ShowNotice(QStringLiteral("about")); });
    QVERIFY(seen.found);
    QCOMPARE(seen.modality, Qt::ApplicationModal);
    QVERIFY(seen.onTop);
    QVERIFY(!seen.owned);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen.text, QString("about"));
  }

  void theWindowHasTheKeyboardAgainAfterABox() {
    const std::function<void()> shows[] = {[] { ShowNotice(QStringLiteral("about")); },
                                           [] { ShowMessage(QStringLiteral("done")); }};
    for (const auto& show : shows) {
      window_->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
      window_->replaceFindEdit->setFocus();
      QVERIFY(ShowAndInspect(show).found);
      QTRY_COMPARE(QApplication::activeWindow(), window_.get());
      QCOMPARE(QApplication::focusWidget(), window_->replaceFindEdit);
    }
  }

  // ---- The caption bar

  void doubleClickTogglesMaximised() {
    CaptionBar& bar = *window_->captionBar;
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QVERIFY(window_->isMaximized());
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QVERIFY(!window_->isMaximized());
  }

  void windowButtons() {
    CaptionBar& bar = *window_->captionBar;
    QTest::mouseClick(bar.MaximiseButton(), Qt::LeftButton);
    QVERIFY(window_->isMaximized());
    QTest::mouseClick(bar.MaximiseButton(), Qt::LeftButton);
    QVERIFY(!window_->isMaximized());
    QTest::mouseClick(bar.MinimiseButton(), Qt::LeftButton);
    QVERIFY(window_->isMinimized());
    window_->showNormal();
    BoxRecorder boxes;
    QTest::mouseClick(bar.CloseButton(), Qt::LeftButton);
    QVERIFY(!window_->isVisible());
    QVERIFY(boxes.boxes.empty());
  }

  void draggingTheBarMovesTheWindow() {
    CaptionBar& bar = *window_->captionBar;
    const QPoint before = window_->pos();
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseMove(&bar, QPoint(340, 35));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(340, 35));
    QCOMPARE(window_->pos(), before + QPoint(40, 25));
  }

  void aSmallTwitchDoesNotMoveTheWindow() {
    CaptionBar& bar = *window_->captionBar;
    const QPoint before = window_->pos();
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseMove(&bar, QPoint(302, 11));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(302, 11));
    QCOMPARE(window_->pos(), before);
  }

  void draggingDoesNothingWhileMaximised() {
    window_->showMaximized();
    const QRect before = window_->geometry();
    CaptionBar& bar = *window_->captionBar;
    QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(300, 10));
    QTest::mouseMove(&bar, QPoint(340, 35));
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(340, 35));
    QCOMPARE(window_->geometry(), before);
    QVERIFY(window_->isMaximized());
  }

  void rightClickOpensTheWindowMenu() {
    CaptionBar& bar = *window_->captionBar;
    QMenu& menu = *bar.WindowMenu();
    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(200, 10));
    QTRY_VERIFY(menu.isVisible());
    QVERIFY(menu.geometry().contains(bar.mapToGlobal(QPoint(200, 10))) ||
            menu.pos() == bar.mapToGlobal(QPoint(200, 10)));
    // restore, move, size, minimise, maximise, -, close, and the window's own: -, undo the last
    // apply
    const QList<QAction*> actions = menu.actions();
    QCOMPARE(actions.size(), 9);
    QCOMPARE(actions[8], window_->undoApplyAction);
    QCOMPARE(actions[1]->text(), QString("이동(&M)"));
    QCOMPARE(actions[2]->text(), QString("크기 조정(&S)"));
    QVERIFY(!actions[0]->isEnabled());
    for (int i : {1, 2, 3, 4}) QVERIFY(actions[i]->isEnabled());
    actions[4]->trigger();
    menu.hide();
    QVERIFY(window_->isMaximized());

    QTest::mousePress(&bar, Qt::RightButton, {}, QPoint(200, 10));
    QTRY_VERIFY(menu.isVisible());
    QVERIFY(actions[0]->isEnabled());
    for (int i : {1, 2, 4}) QVERIFY(!actions[i]->isEnabled());
    actions[0]->trigger();
    menu.hide();
    QVERIFY(!window_->isMaximized());

    actions[6]->trigger();
    QVERIFY(!window_->isVisible());
  }

  // Without a window system to take them over (as here), the window follows the pointer until
  // a click; Escape puts it back.
  void moveAndSizeFromTheWindowMenu() {
    CaptionBar& bar = *window_->captionBar;
    const QList<QAction*> actions = bar.WindowMenu()->actions();
    const QRect start = window_->geometry();
    const QPoint at(300, 10);
    QCursor::setPos(bar.mapToGlobal(at));

    actions[1]->trigger();  // Move
    QTest::mouseMove(&bar, at + QPoint(30, 20));
    QTRY_COMPARE(window_->pos(), start.topLeft() + QPoint(30, 20));
    QCOMPARE(window_->size(), start.size());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
    QTest::mouseMove(&bar, at + QPoint(90, 90));
    QCOMPARE(window_->pos(), start.topLeft() + QPoint(30, 20));  // the click ended it

    const QRect moved = window_->geometry();
    QCursor::setPos(bar.mapToGlobal(at));
    actions[2]->trigger();  // Size, from the bottom right corner
    QTest::mouseMove(&bar, at + QPoint(50, 40));
    QTRY_COMPARE(window_->size(), moved.size() + QSize(50, 40));
    QCOMPARE(window_->pos(), moved.topLeft());
    QTest::keyClick(&bar, Qt::Key_Escape);
    QCOMPARE(window_->geometry(), moved);
  }

  void sizeGripOnlyWhileNotMaximised() {
    QSizeGrip& grip = *window_->statusBar->SizeGrip();
    QVERIFY(grip.isVisible());
    window_->showMaximized();
    QTRY_VERIFY(!grip.isVisible());
    window_->showNormal();
    QTRY_VERIFY(grip.isVisible());
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
