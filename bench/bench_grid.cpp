// SPDX-License-Identifier: GPL-3.0-or-later
// Times the grid on a large list: taking in 100,000 added rows, redrawing them, a sort by a
// click on the name header, with and without every row selected, and a Delete of them all. Runs on
// the offscreen platform unless another is chosen.

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdio>
#include <string>

#include "app/FileGrid.h"

namespace {

constexpr int kRows = 100000;

// Presses and releases the left button in the middle of the name column's header cell.
void ClickNameHeader(varnel::FileGrid& grid) {
  QHeaderView* header = grid.horizontalHeader();
  const QPointF at(header->sectionViewportPosition(varnel::NewNameColumn) +
                       header->sectionSize(varnel::NewNameColumn) / 2,
                   header->height() / 2);
  const QPointF global = header->viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(header->viewport(), &press);
  QApplication::sendEvent(header->viewport(), &release);
}

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  varnel::FileList list;
  varnel::FileGrid grid(list);
  grid.resize(560, 340);
  grid.show();
  QApplication::processEvents();

  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < kRows; ++i)
    list.AddFile("/photos/IMG_" + std::to_string((i * 7919) % kRows) + ".jpg");
  std::printf("AddFile x %d: %.1f ms\n", kRows, Ms(timer));

  timer.restart();
  grid.Repaint();
  std::printf("Repaint after %d rows: %.1f ms\n", kRows, Ms(timer));

  timer.restart();
  grid.SetCurrentRow(kRows / 2);
  grid.Repaint();
  std::printf("SetCurrentRow + Repaint: %.1f ms\n", Ms(timer));

  for (const char* direction : {"descending", "ascending"}) {
    timer.restart();
    ClickNameHeader(grid);
    const std::string first(list.Cells(varnel::NewNameColumn, 1));
    const std::string last(list.Cells(varnel::NewNameColumn, list.RowCount() - 1));
    std::printf("header click sort (%s): %.1f ms, first row %s, last row %s\n", direction,
                Ms(timer), first.c_str(), last.c_str());
  }

  // Every row selected: the selection goes with its rows through a sort, then Delete takes them
  // all at once.
  grid.selectAll();
  timer.restart();
  ClickNameHeader(grid);
  std::printf("header click sort, every row selected: %.1f ms\n", Ms(timer));
  timer.restart();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&grid, &key);
  std::printf("Delete of every row selected: %.1f ms, %d row left\n", Ms(timer),
              list.RowCount() - 1);

  timer.restart();
  list.Clear();
  grid.Repaint();
  std::printf("Clear + Repaint: %.1f ms\n", Ms(timer));

  // A drop takes in its paths one by one, redrawing after each.
  constexpr int kDropped = 10000;
  timer.restart();
  for (int i = 0; i < kDropped; ++i) {
    list.AddFile("/photos/IMG_" + std::to_string(i) + ".jpg");
    grid.Repaint();
  }
  std::printf("AddFile + Repaint, one by one, x %d: %.1f ms\n", kDropped, Ms(timer));
  return 0;
}
