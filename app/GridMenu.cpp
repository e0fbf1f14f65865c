// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridMenu.h"

#include "app/FileGrid.h"

namespace varnel {

GridMenu::GridMenu(FileGrid& grid, std::function<void()> sort, std::function<bool()> canSort)
    : QMenu(&grid),
      grid_(grid),
      canSort_(std::move(canSort)),
      sort_(addAction(tr("파일명으로 정렬(&S)"), &grid, std::move(sort))),
      moveUp_(addAction(tr("위로 이동(&U)"), &grid, [&grid] { grid.MoveSelectedRows(-1); })),
      moveDown_(addAction(tr("아래로 이동(&D)"), &grid, [&grid] { grid.MoveSelectedRows(1); })) {
  setObjectName(QStringLiteral("gridMenu"));
  // The keys work in the grid whether the menu is open or not, not in its name editor.
  for (const auto& [action, key] :
       {std::pair{moveUp_, Qt::Key_Up}, std::pair{moveDown_, Qt::Key_Down}}) {
    action->setShortcut(QKeySequence(Qt::ALT | key));
    action->setShortcutContext(Qt::WidgetShortcut);
    grid.addAction(action);
  }
  addSeparator();
  addActions(grid.ColumnMenu()->actions());
  connect(this, &QMenu::aboutToShow, this, &GridMenu::Update);
}

void GridMenu::Update() {
  const bool free = !grid_.ListLocked();
  sort_->setEnabled(free && canSort_());
  moveUp_->setEnabled(free);
  moveDown_->setEnabled(free);
}

}  // namespace varnel
