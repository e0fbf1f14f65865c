// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridMenu.h"

namespace varnel {

// commands_ is declared before the actions, so it is filled before the initializer of sort_ reads
// commands_.sort; the grid is each action's context, so its slots stop with the grid.
GridMenu::GridMenu(QWidget& grid, GridMenuCommands commands, const QList<QAction*>& columnActions)
    : QMenu(&grid),
      commands_(std::move(commands)),
      sort_(addAction(tr("파일명으로 정렬(&S)"), &grid, commands_.sort)),
      moveUp_(addAction(tr("위로 이동(&U)"), &grid, [this] { commands_.moveSelectedRows(-1); })),
      moveDown_(
          addAction(tr("아래로 이동(&D)"), &grid, [this] { commands_.moveSelectedRows(1); })) {
  setObjectName(QStringLiteral("gridMenu"));
  sort_->setObjectName(QStringLiteral("sortAction"));
  moveUp_->setObjectName(QStringLiteral("moveUpAction"));
  moveDown_->setObjectName(QStringLiteral("moveDownAction"));
  // The keys work in the grid whether the menu is open or not, not in its name editor.
  for (const auto& [action, key] :
       {std::pair{moveUp_, Qt::Key_Up}, std::pair{moveDown_, Qt::Key_Down}}) {
    action->setShortcut(QKeySequence(Qt::ALT | key));
    action->setShortcutContext(Qt::WidgetShortcut);
    // Added to the grid, the action's widget shortcut fires while the grid has focus, with the
    // menu closed.
    grid.addAction(action);
  }
  addSeparator();
  addActions(columnActions);
  // Enabled states are refreshed each time the menu opens.
  connect(this, &QMenu::aboutToShow, this, &GridMenu::Update);
}

void GridMenu::Update() {
  sort_->setEnabled(commands_.canSort());
  moveUp_->setEnabled(commands_.canMove());
  moveDown_->setEnabled(commands_.canMove());
}

}  // namespace varnel
