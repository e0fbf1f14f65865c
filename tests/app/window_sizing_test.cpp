// SPDX-License-Identifier: GPL-3.0-or-later
// Sizing the frameless window: its minimum size, resizing from every edge and corner, and the
// name column that grows and shrinks with it.

#include <QHeaderView>
#include <QSizeGrip>
#include <QToolButton>

#include "app/CaptionBar.h"
#include "app/CaptionButton.h"
#include "app/StatusBar.h"
#include "app/WindowEdges.h"
#include "window_test_support.h"

using namespace varnel;

// Tests how the frameless main window is sized: its minimum size, resizing by its edge widgets,
// and the width of the new-name column. Each test function gets a freshly shown window from
// WindowTest's init, and cleanup destroys it. ResizedGeometry is first checked as a pure function
// against a table. The drag test then uses it as the expected result of a simulated mouse drag on
// a WindowEdge child. The metatype declaration lets Qt::Edges serve as a QTest data column.
Q_DECLARE_METATYPE(Qt::Edges)

namespace {

// Whether a control lies wholly inside the window.
bool WhollyShown(const QWidget& control, const QWidget& window) {
  // The control's top-left corner is mapped into window coordinates, and the rectangle is built
  // there at the control's own size. It is compared with window.rect(), whose origin is 0, 0, so
  // any part outside or a hidden control fails.
  const QRect inWindow(control.mapTo(&window, QPoint(0, 0)), control.size());
  return control.isVisible() && window.rect().contains(inWindow);
}

}  // namespace

class WindowSizingTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:

  void theWholePanelAndStatusBarStayShownAtTheSmallestSize() {
    window_->resize(100, 100);
    QTRY_COMPARE(window_->size(), window_->minimumSize());
    // Minimum height 29 + 46 + 253 + 19 = 347, which matches the 572 x 347 minimum used in the
    // screen-fit test. There the grid gets whatever remains after 29, 253 and 19, so at the
    // smallest size the grid holds 46.
    QCOMPARE(window_->minimumSize(), QSize(572, 29 + 46 + 253 + 19));
    // findChildren searches recursively, so this checks every nested control of the panel, not
    // only its direct children.
    for (const QWidget* control : test::Named<QFrame>(*window_, "panel")->findChildren<QWidget*>())
      QVERIFY2(WhollyShown(*control, *window_), qPrintable(control->objectName()));
    QVERIFY(WhollyShown(*test::Named<QFrame>(*window_, "panel"), *window_));
    QVERIFY(WhollyShown(*test::Named<StatusBar>(*window_, "statusBar"), *window_));
    QVERIFY(WhollyShown(*test::Named<StatusBar>(*window_, "statusBar")->SizeGrip(), *window_));
    // The viewport is at least 22 pixels tall, so at least one row of names stays in view.
    QVERIFY(test::Named<FileGrid>(*window_, "grid")->viewport()->height() >=
            22);  // one row of names stays in view
  }

  void resizedGeometry_data() {
    QTest::addColumn<Qt::Edges>("edges");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QRect>("geometry");
    const QSize min(100, 80);  // from 200, 100, 300 x 200
    // Each edge and corner, outwards
    QTest::newRow("right") << Qt::Edges(Qt::RightEdge) << QPoint(10, 7)
                           << QRect(200, 100, 310, 200);
    QTest::newRow("bottom") << Qt::Edges(Qt::BottomEdge) << QPoint(7, 10)
                            << QRect(200, 100, 300, 210);
    QTest::newRow("left") << Qt::Edges(Qt::LeftEdge) << QPoint(-10, 7) << QRect(190, 100, 310, 200);
    QTest::newRow("top") << Qt::Edges(Qt::TopEdge) << QPoint(7, -10) << QRect(200, 90, 300, 210);
    QTest::newRow("top left") << (Qt::TopEdge | Qt::LeftEdge) << QPoint(-10, -20)
                              << QRect(190, 80, 310, 220);
    QTest::newRow("top right") << (Qt::TopEdge | Qt::RightEdge) << QPoint(10, -20)
                               << QRect(200, 80, 310, 220);
    QTest::newRow("bottom left") << (Qt::BottomEdge | Qt::LeftEdge) << QPoint(-10, 20)
                                 << QRect(190, 100, 310, 220);
    QTest::newRow("bottom right") << (Qt::BottomEdge | Qt::RightEdge) << QPoint(10, 20)
                                  << QRect(200, 100, 310, 220);
    // Inwards, past the minimum size: the opposite edge never moves
    QTest::newRow("left, past the minimum")
        << Qt::Edges(Qt::LeftEdge) << QPoint(250, 0) << QRect(400, 100, 100, 200);
    // A height of 200 - 250 is clamped to 80, so the bottom edge stays at 300 and the top becomes
    // 220.
    QTest::newRow("top, past the minimum")
        << Qt::Edges(Qt::TopEdge) << QPoint(0, 250) << QRect(200, 220, 300, 80);
    QTest::newRow("bottom right, past the minimum")
        << (Qt::BottomEdge | Qt::RightEdge) << QPoint(-250, -250) << QRect(200, 100, 100, 80);
  }
  void resizedGeometry() {
    QFETCH(Qt::Edges, edges);
    QFETCH(QPoint, moved);
    QFETCH(QRect, geometry);
    // The arguments are the start geometry, the dragged edges, the pointer's movement and the
    // minimum size; every row starts from the same rectangle.
    QCOMPARE(ResizedGeometry(QRect(200, 100, 300, 200), edges, moved, QSize(100, 80)), geometry);
  }

  void everyEdgeAndCornerResizesTheWindow_data() {
    QTest::addColumn<Qt::Edges>("edges");
    QTest::addColumn<QPoint>("pressAt");  // in the window
    QTest::addColumn<Qt::CursorShape>("cursor");
    // The press points lie 1 pixel inside the top and left edges and 2 inside the bottom and
    // right, since the last column and row are w - 1 and h - 1.
    const int w = MainWindow::kClientWidth, h = MainWindow::kClientHeight;
    QTest::newRow("top") << Qt::Edges(Qt::TopEdge) << QPoint(w / 2, 1) << Qt::SizeVerCursor;
    QTest::newRow("bottom") << Qt::Edges(Qt::BottomEdge) << QPoint(w / 2, h - 2)
                            << Qt::SizeVerCursor;
    QTest::newRow("left") << Qt::Edges(Qt::LeftEdge) << QPoint(1, h / 2) << Qt::SizeHorCursor;
    QTest::newRow("right") << Qt::Edges(Qt::RightEdge) << QPoint(w - 2, h / 2) << Qt::SizeHorCursor;
    QTest::newRow("top left") << (Qt::TopEdge | Qt::LeftEdge) << QPoint(1, 1)
                              << Qt::SizeFDiagCursor;
    QTest::newRow("top right") << (Qt::TopEdge | Qt::RightEdge) << QPoint(w - 2, 1)
                               << Qt::SizeBDiagCursor;
    QTest::newRow("bottom left") << (Qt::BottomEdge | Qt::LeftEdge) << QPoint(1, h - 2)
                                 << Qt::SizeBDiagCursor;
    QTest::newRow("bottom right") << (Qt::BottomEdge | Qt::RightEdge) << QPoint(w - 2, h - 2)
                                  << Qt::SizeFDiagCursor;
  }
  void everyEdgeAndCornerResizesTheWindow() {
    QFETCH(Qt::Edges, edges);
    QFETCH(QPoint, pressAt);
    QFETCH(Qt::CursorShape, cursor);
    // childAt returns the topmost child at the point, so this fails if any other widget covers the
    // edge there.
    auto* edge = qobject_cast<WindowEdge*>(window_->childAt(pressAt));
    QVERIFY(edge);
    QCOMPARE(edge->Edges(), edges);
    QCOMPARE(edge->cursor().shape(), cursor);

    // The offscreen platform has no window system to hand the resize to, so the window
    // follows the pointer itself, as under a window manager that cannot resize.
    const QRect start = window_->geometry();
    // The pointer moves outwards, 30 pixels horizontally or 20 vertically, and not at all on an
    // axis the edge does not touch; the top left corner gets (-30, -20).
    const QPoint out(edges & Qt::LeftEdge    ? -30
                     : edges & Qt::RightEdge ? 30
                                             : 0,
                     edges & Qt::TopEdge      ? -20
                     : edges & Qt::BottomEdge ? 20
                                              : 0);
    const QPoint local = edge->mapFrom(window_.get(), pressAt);
    QTest::mousePress(edge, Qt::LeftButton, {}, local);
    // The move is built by hand so that it carries LeftButton as held, which marks it as a drag.
    // The global position is shifted by the same offset as the local one.
    QMouseEvent move(QEvent::MouseMove, local + out, edge->mapToGlobal(local) + out, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edge, &move);
    QTest::mouseRelease(edge, Qt::LeftButton, {}, local + out);
    // The expected geometry uses the window's real minimum size. Because every move is outwards,
    // the next check confirms that the drag actually changed the window.
    QCOMPARE(window_->geometry(), ResizedGeometry(start, edges, out, window_->minimumSize()));
    QVERIFY(window_->geometry() != start);
  }

  // Each caption control must itself be the widget at its centre, which proves no edge widget
  // overlaps it.
  void theEdgesLeaveTheCaptionControlsWithinReach() {
    QCOMPARE(
        window_->childAt(test::Named<QToolButton>(*window_, "aboutButton")->geometry().center()),
        test::Named<QToolButton>(*window_, "aboutButton"));
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    for (QWidget* button : {bar.CloseButton(), bar.MaximiseButton(), bar.MinimiseButton()}) {
      const QPoint centre = button->mapTo(window_.get(), button->rect().center());
      QCOMPARE(window_->childAt(centre), button);
    }
  }

  // The probe at x = 1, mid-height, finds no WindowEdge while maximised; after showNormal an edge
  // is found there again.
  void noEdgesWhileMaximised() {
    window_->showMaximized();
    QTRY_VERIFY(window_->isMaximized());
    QVERIFY(!qobject_cast<WindowEdge*>(window_->childAt(QPoint(1, window_->height() / 2))));
    window_->showNormal();
    QTRY_VERIFY(qobject_cast<WindowEdge*>(window_->childAt(QPoint(1, window_->height() / 2))));
  }

  void theNameColumnGrowsWithTheWindow() {
    QHeaderView& header = *test::Named<FileGrid>(*window_, "grid")->horizontalHeader();
    QCOMPARE(header.sectionSize(NewNameColumn), 532);
    window_->showMaximized();
    QTRY_VERIFY(window_->isMaximized());
    // The column absorbs all the extra width: it grows from 532 by exactly the window's width
    // beyond kClientWidth.
    QTRY_COMPARE(header.sectionSize(NewNameColumn),
                 532 + window_->width() - MainWindow::kClientWidth);
    window_->showNormal();
    QTRY_COMPARE(window_->width(), MainWindow::kClientWidth);
    QCOMPARE(header.sectionSize(NewNameColumn), 532);

    // The width the user gives the column is kept as the window grows.
    header.resizeSection(NewNameColumn, 300);
    window_->resize(window_->width() + 100, window_->height());
    QTRY_COMPARE(header.sectionSize(NewNameColumn), 400);
  }

  void theEmptyListAtStartShowsNoHighlightedRow() {
    QVERIFY(test::Named<FileGrid>(*window_, "grid")->selectionModel()->selectedIndexes().isEmpty());
    // The current index is row 0, the row NewNames in the support header skips as not a data row,
    // while nothing is selected.
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->currentIndex(),
             test::Named<FileGrid>(*window_, "grid")->model()->index(0, NewNameColumn));
  }
};

// Runs the tests on a 1024 x 768 offscreen screen, in Korean.
VARNEL_WINDOW_TEST_MAIN(WindowSizingTest)
#include "window_sizing_test.moc"
