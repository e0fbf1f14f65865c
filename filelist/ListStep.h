// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One change of the file list as the undo history keeps it: not a copy of the list but what the
// change did, in parts, each the smallest account of one kind of change:
// - names written in one column, rows ascending: for each row the text that is not in the list
//   now, most often told as "the intake name" or as the list's text with a stretch put back;
// - rows rewritten whole (a row an add filled, the only row emptied): their other texts;
// - rows that came in (an add past the end) or went (a row removed): where, and their texts
//   while they are out of the list;
// - a row moved: from where to where;
// - the rows reordered (a sort): the order, four bytes a row;
// - the list cleared: the whole list as it was, moved aside, not copied.
// Each part holds the side of its change that the list does not: the old texts while the step is
// done, the new ones once it is undone. Undo and Redo trade the two, so a step costs about what
// it changed, either way round.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "filelist/ByteTape.h"
#include "filelist/ListChanges.h"

namespace varnel {

class FileList;

class ListStep final : public ListChanges {
 public:
  ListStep();
  ListStep(ListStep&&) noexcept;
  ListStep& operator=(ListStep&&) noexcept;
  ~ListStep();

  // Told by the list before it makes each change (FileList::NoteChangesIn).
  void NoteCell(const FileList& list, int column, int row, std::string_view text) override;
  void NoteRowRewritten(const FileList& list, int row) override;
  void NoteRowRemoved(const FileList& list, int row) override;
  void NoteRowAdded(int row) override;
  void NoteRowMoved(int from, int to) override;
  void NoteRowsReordered(const std::vector<int>& order) override;
  void NoteCleared(std::unique_ptr<FileList> before) override;

  // Whether the step changed nothing.
  bool Empty() const;
  // When the step did nothing but put rows in another order (a sort, a row moved): the order
  // that turning it forward (Redo) or back (Undo) puts a list of rows data rows in, as
  // FileList::ReorderRows takes it. Empty when the step changed anything else.
  std::vector<int> RowOrder(int rows, bool forward) const;
  // Memory the step holds, near enough to weigh it against a budget.
  std::size_t BytesHeld() const;
  // Takes the list from the state after the step back to the state before it.
  void Undo(FileList& list);
  // Takes the list from the state before the step to the state after it again.
  void Redo(FileList& list);

 private:
  struct Names;
  struct RowsRewritten;
  struct RowsOut;
  struct RowMoved;
  struct RowsReordered;
  struct Cleared;
  struct Part;  // one of the above

  std::vector<Part> parts_;  // in the order the change made them
};

}  // namespace varnel
