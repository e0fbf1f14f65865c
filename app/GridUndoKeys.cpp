// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridUndoKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>

#include "app/FileGrid.h"

namespace varnel {

void AddUndoKeys(FileGrid& grid) {
  // A text field takes Ctrl+Z and Ctrl+Shift+Z before a shortcut sees them; Ctrl+Y it lets
  // through, and the list must not change under a user who is typing.
  const auto unlessTyping = [&grid](bool (FileGrid::*turn)()) {
    return [&grid, turn] {
      if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) (grid.*turn)();
    };
  };
  const QKeySequence undo(Qt::CTRL | Qt::Key_Z);
  const QKeySequence redo[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                               QKeySequence(Qt::CTRL | Qt::Key_Y)};
  QObject::connect(new QShortcut(undo, &grid, nullptr, nullptr, Qt::WindowShortcut),
                   &QShortcut::activated, &grid, unlessTyping(&FileGrid::Undo));
  for (const QKeySequence& keys : redo)
    QObject::connect(new QShortcut(keys, &grid, nullptr, nullptr, Qt::WindowShortcut),
                     &QShortcut::activated, &grid, unlessTyping(&FileGrid::Redo));
}

}  // namespace varnel
