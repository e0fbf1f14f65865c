// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid's own menu, for the keyboard above all: the menu key or Shift+F10 in the grid opens it
// at the current cell, a right-click in the cells at the pointer. It sorts by the file name as a
// click on that header does, moves the selected rows up or down by one (Alt+Up and Alt+Down, also
// without the menu) and shows or hides the columns that the header's menu offers.

#include <QMenu>
#include <functional>

namespace varnel {

class FileGrid;

class GridMenu : public QMenu {
  Q_OBJECT
 public:
  // A menu of grid's, whose sort sorts as a header click does and whose canSort says whether
  // a click would; the column actions are those of grid's header menu.
  GridMenu(FileGrid& grid, std::function<void()> sort, std::function<bool()> canSort);

  QAction* SortAction() const { return sort_; }
  QAction* MoveUpAction() const { return moveUp_; }
  QAction* MoveDownAction() const { return moveDown_; }

 private:
  // Enables what can be done now: nothing changes the list while it is locked.
  void Update();

  FileGrid& grid_;
  std::function<bool()> canSort_;
  QAction* sort_;
  QAction* moveUp_;
  QAction* moveDown_;
};

}  // namespace varnel
