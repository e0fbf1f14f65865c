// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of undo and redo for the grid's list, anywhere in the grid's window: Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo. In a text field, the panel's or the grid's own editor, they
// keep their meaning for its text, and Ctrl+Y does nothing there.

#include <functional>

class QWidget;

namespace varnel {

// Keys in grid's window that run undo and redo, which take back and make again a change of the
// grid's list.
void AddUndoKeys(QWidget& grid, std::function<void()> undo, std::function<void()> redo);

}  // namespace varnel
