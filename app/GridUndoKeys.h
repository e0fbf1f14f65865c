// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of undo and redo for the grid's list, anywhere in the grid's window: Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo. In a text field, the panel's or the grid's own editor, they
// keep their meaning for its text, and Ctrl+Y does nothing there.

namespace varnel {

class FileGrid;

void AddUndoKeys(FileGrid& grid);

}  // namespace varnel
