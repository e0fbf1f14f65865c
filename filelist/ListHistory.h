// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo history of the file list: every change made through Record is a step that Undo takes
// back and Redo makes again, newest first. A step keeps what its change did (ListStep), not a
// copy of the list. The history holds at most a number of steps and a number of bytes, and
// drops the oldest steps past either; the newest step always stays, however large.

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

#include "filelist/ListStep.h"

namespace varnel {

class FileList;

struct HistoryBudget {
  std::size_t steps = 64;
  std::size_t bytes = std::size_t{32} << 20;
};

class ListHistory {
 public:
  explicit ListHistory(HistoryBudget budget = {}) : budget_(budget) {}

  // Runs change over the list and keeps what it changed as the newest step, unless it changed
  // nothing; the steps undone before are gone then. What a change that throws made before it
  // threw is kept all the same, and the error goes on.
  void Record(FileList& list, const std::function<void()>& change);
  // Takes the newest step back; false when there is none.
  bool Undo(FileList& list);
  // Makes the step undone last again; false when there is none.
  bool Redo(FileList& list);
  // Drops every step: the list changed in a way the steps cannot be taken over.
  void Forget();

  // The order that Undo (undo) or Redo would put a list of rows data rows in, when its step did
  // nothing but order rows (ListStep::RowOrder); empty otherwise.
  std::vector<int> NextRowOrder(bool undo, int rows) const;

  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // Steps kept, done and undone.
  std::size_t Steps() const { return done_.size() + undone_.size(); }
  // The memory the steps hold, near enough.
  std::size_t BytesHeld() const;

 private:
  // Drops the oldest done steps past the budget.
  void Trim();

  HistoryBudget budget_;
  std::deque<ListStep> done_;     // the oldest first
  std::vector<ListStep> undone_;  // the next to redo last
};

}  // namespace varnel
