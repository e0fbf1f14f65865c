// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the list tells of each change just before it makes it. The undo history listens (a
// ListStep), so the list needs to know no more of the history than this.

#include <memory>
#include <string_view>
#include <vector>

namespace varnel {

class FileList;

class ListChanges {
 public:
  virtual void NoteCell(const FileList& list, int column, int row, std::string_view text) = 0;
  virtual void NoteRowRewritten(const FileList& list, int row) = 0;
  virtual void NoteRowRemoved(const FileList& list, int row) = 0;
  // After an empty row came in at row; what is written into it later in the step travels with it.
  virtual void NoteRowAdded(int row) = 0;
  virtual void NoteRowMoved(int from, int to) = 0;
  // Data row i + 1 is to take the texts of data row order[i] + 1.
  virtual void NoteRowsReordered(const std::vector<int>& order) = 0;
  // The whole list as it was before a clear, moved aside, not copied.
  virtual void NoteCleared(std::unique_ptr<FileList> before) = 0;

 protected:
  ~ListChanges() = default;
};

}  // namespace varnel
