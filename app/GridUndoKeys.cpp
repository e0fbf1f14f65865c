// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GridUndoKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>

namespace varnel {

void AddUndoKeys(QWidget& grid, std::function<void()> undo, std::function<void()> redo) {
  // A text field takes Ctrl+Z and Ctrl+Shift+Z before a shortcut sees them; Ctrl+Y it lets
  // through, and the list must not change under a user who is typing.
  const auto unlessTyping = [](const std::function<void()>& turn) {
    return [turn] {
      if (!qobject_cast<QLineEdit*>(QApplication::focusWidget())) turn();
    };
  };
  const QKeySequence undoKeys(Qt::CTRL | Qt::Key_Z);
  const QKeySequence redoKeys[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                   QKeySequence(Qt::CTRL | Qt::Key_Y)};
  QObject::connect(new QShortcut(undoKeys, &grid, nullptr, nullptr, Qt::WindowShortcut),
                   &QShortcut::activated, &grid, unlessTyping(undo));
  for (const QKeySequence& keys : redoKeys)
    QObject::connect(new QShortcut(keys, &grid, nullptr, nullptr, Qt::WindowShortcut),
                     &QShortcut::activated, &grid, unlessTyping(redo));
}

}  // namespace varnel
