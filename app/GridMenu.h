// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid's own menu, for the keyboard above all: the menu key or Shift+F10 in the grid opens it
// at the current cell, a right-click in the cells at the pointer. It sorts by the file name as a
// click on that header does, moves the selected rows up or down by one (Alt+Up and Alt+Down, also
// without the menu) and shows or hides the columns that the header's menu offers.

#include <QMenu>
#include <functional>

namespace varnel {

// What the menu does to the grid, and whether it can now.
struct GridMenuCommands {
  std::function<void()> sort;  // as a click on the name header does
  std::function<bool()> canSort;
  std::function<void(int by)> moveSelectedRows;  // by -1 up, by 1 down
  std::function<bool()> canMove;
};

class GridMenu : public QMenu {
  Q_OBJECT
 public:
  // A menu of grid's; the column actions are those of grid's header menu.
  GridMenu(QWidget& grid, GridMenuCommands commands, const QList<QAction*>& columnActions);

 private:
  // Enables what can be done now: nothing changes the list while it is locked.
  void Update();

  GridMenuCommands commands_;
  QAction* sort_;
  QAction* moveUp_;
  QAction* moveDown_;
};

}  // namespace varnel
