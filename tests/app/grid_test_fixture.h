// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A FileGrid in a plain window with a button beside it, as the main window has its panel
// buttons, and the mouse and key gestures the grid tests make on it.

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "app/FileGrid.h"

namespace varnel::test {

// The middle of a list row's status cell, in the status column's viewport.
inline QPoint StatusCellOf(const FileGrid& grid, int row) {
  QHeaderView* status = grid.verticalHeader();
  return QPoint(status->width() / 2, status->sectionViewportPosition(row - 1) + 11);
}
// Presses the left button on a row's status cell.
inline void PressStatusOf(FileGrid& grid, int row) {
  QTest::mousePress(grid.verticalHeader()->viewport(), Qt::LeftButton, {}, StatusCellOf(grid, row));
}
// Moves the pointer, button held, to a point of the status column's viewport.
inline void DragStatusTo(FileGrid& grid, QPoint inStatus) {
  QWidget* area = grid.verticalHeader()->viewport();
  QMouseEvent move(QEvent::MouseMove, inStatus, area->mapToGlobal(inStatus), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &move);
}
// Releases the left button at a point of the status column's viewport.
inline void ReleaseStatusAt(FileGrid& grid, QPoint inStatus) {
  QTest::mouseRelease(grid.verticalHeader()->viewport(), Qt::LeftButton, {}, inStatus);
}
// Moves a row by dragging its status cell onto another row's, as a user does.
inline void DragRowOnto(FileGrid& grid, int from, int to) {
  PressStatusOf(grid, from);
  DragStatusTo(grid, StatusCellOf(grid, to));
  ReleaseStatusAt(grid, StatusCellOf(grid, to));
}
// Clicks the name column's header at x pixels from the left border of its cell, or from the
// right border when x is negative.
inline void ClickNameHeaderOf(FileGrid& grid, int x) {
  QHeaderView* header = grid.horizontalHeader();
  const int left = header->sectionViewportPosition(NewNameColumn);
  const int at = x >= 0 ? left + x : left + header->sectionSize(NewNameColumn) + x;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(at, header->height() / 2));
}

class GridWindow {
 public:
  // A shown, active window whose list holds one added file per name, in order. An empty name
  // is a file whose new name was deleted; its intake name is "gone".
  explicit GridWindow(const std::vector<std::string>& names) {
    for (const std::string& name : names) list.AddFile("/d/" + (name.empty() ? "gone" : name));
    for (size_t i = 0; i < names.size(); ++i) list.SetCells(NewNameColumn, int(i) + 1, names[i]);
    grid = new FileGrid(list, &window);
    for (int column : {DiskNameColumn, FolderColumn, IntakeNameColumn}) grid->HideColumn(column);
    button = new QPushButton("apply", &window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(button);
    window.resize(760, 22 * 12);
    grid->Repaint();
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    valid = QTest::qWaitForWindowActive(&window);
  }

  // The new names of the data rows, top to bottom.
  std::vector<std::string> Names() const { return Column(NewNameColumn); }
  // One field of every data row, top to bottom.
  std::vector<std::string> Column(int column) const {
    std::vector<std::string> fields;
    for (int row = 1; row < list.RowCount(); ++row) fields.emplace_back(list.Cells(column, row));
    return fields;
  }
  // The current cell as a file list row.
  int CurrentRow() const { return grid->currentIndex().row() + 1; }
  // The list rows with a selected cell, top to bottom.
  std::vector<int> SelectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
      if (grid->selectionModel()->rowIntersectsSelection(row)) rows.push_back(row + 1);
    return rows;
  }

  // Clicks the name column's header at x pixels from the left border of its cell, or from the
  // right border when x is negative.
  void ClickNameHeader(int x) { ClickNameHeaderOf(*grid, x); }

  // The middle of a list row's status cell, in the status column's viewport.
  QPoint StatusCell(int row) const { return StatusCellOf(*grid, row); }
  // A point of the grid's window, in the status column's viewport (which gets every mouse
  // event of a drag that started on it).
  QPoint InStatus(QWidget* over, QPoint at) const {
    return grid->verticalHeader()->viewport()->mapFromGlobal(over->mapToGlobal(at));
  }
  // The middle of a list row's name cell, in the grid's viewport.
  QPoint NameCell(int row) const {
    return grid->visualRect(grid->model()->index(row - 1, NewNameColumn)).center();
  }
  // Presses the left button on a row's status cell.
  void PressStatus(int row) { PressStatusOf(*grid, row); }
  // Moves the pointer, button held, to a point of the status column's viewport.
  void DragTo(QPoint inStatus) { DragStatusTo(*grid, inStatus); }
  // Releases the left button at a point of the status column's viewport.
  void ReleaseAt(QPoint inStatus) { ReleaseStatusAt(*grid, inStatus); }

  FileList list;
  QWidget window;
  FileGrid* grid;
  QPushButton* button;
  bool valid = false;  // the window came up active, so focus and keys behave as for a user
};

}  // namespace varnel::test
