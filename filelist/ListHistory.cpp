// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/ListHistory.h"

#include <utility>

#include "filelist/FileList.h"

namespace varnel {

void ListHistory::Record(FileList& list, const std::function<void()>& change) {
  ListStep step;
  struct Keep {
    ListHistory& history;
    FileList& list;
    ListStep& step;
    // The destructor runs whether change returns or throws, so the list is always unhooked and
    // whatever was noted is kept.
    ~Keep() {
      list.NoteChangesIn(nullptr);
      // A change that noted nothing leaves the redo steps in place.
      if (step.Empty()) return;
      // A new step makes the undone steps unreachable, so they go before it is pushed.
      history.undone_.clear();
      history.done_.push_back(std::move(step));
      history.Trim();
    }
  } keep{*this, list, step};
  list.NoteChangesIn(&step);
  change();
}

bool ListHistory::Undo(FileList& list) {
  if (done_.empty()) return false;
  ListStep step = std::move(done_.back());
  done_.pop_back();
  step.Undo(list);
  // The step now holds the texts it put back, so its size may change; Trim weighs it again.
  undone_.push_back(std::move(step));
  Trim();
  return true;
}

bool ListHistory::Redo(FileList& list) {
  if (undone_.empty()) return false;
  ListStep step = std::move(undone_.back());
  undone_.pop_back();
  step.Redo(list);
  done_.push_back(std::move(step));
  Trim();
  return true;
}

std::vector<int> ListHistory::NextRowOrder(bool undo, int rows) const {
  // Undo turns the newest done step back, and Redo turns the last undone step forward.
  if (undo) return done_.empty() ? std::vector<int>() : done_.back().RowOrder(rows, false);
  return undone_.empty() ? std::vector<int>() : undone_.back().RowOrder(rows, true);
}

void ListHistory::Forget() {
  done_.clear();
  undone_.clear();
}

std::size_t ListHistory::BytesHeld() const {
  std::size_t bytes = 0;
  for (const ListStep& step : done_) bytes += step.BytesHeld();
  for (const ListStep& step : undone_) bytes += step.BytesHeld();
  return bytes;
}

void ListHistory::Trim() {
  // Only done steps are dropped, oldest first. Steps() > 1 keeps a lone step however large, and
  // the loop stops once done_ is empty even if undone steps exceed the budget.
  while (!done_.empty() && Steps() > 1 && (Steps() > budget_.steps || BytesHeld() > budget_.bytes))
    done_.pop_front();
}

}  // namespace varnel
