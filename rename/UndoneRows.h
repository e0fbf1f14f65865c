// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// After the undo of a batch applied from a list, that list's rows catch up with the disk.

#include "filelist/FileList.h"

namespace varnel {

// undone is an undo's list after its apply (UndoOf, ApplyNewNames): each row it left unmarked
// took a file from its intake name back to its disk name. Every row of list that names such a
// file, by its folder and disk name, gets the name back as its disk name and new name, and an
// empty mark, as after a revert; every row within a folder that went back gets the folder's
// path again. Paths are compared as written, each separator ending a folder; on Windows both
// separators are one.
void ShowUndoneRows(FileList& list, const FileList& undone);

}  // namespace varnel
