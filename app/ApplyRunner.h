// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's apply: the renames run on a thread of their own while the calling thread goes on
// running the event loop, so that the window repaints, moves and can cancel. The list is only
// read by the renames; the caller keeps everything that could change it locked meanwhile. At
// the end the rows are marked on the calling thread, in slices, the window turning in between.

#include <QObject>
#include <functional>

#include "rename/Apply.h"
#include "filelist/FileList.h"

class QWidget;

namespace varnel {

class ApplyRunner : public QObject {
  Q_OBJECT
 public:
  // About the rate a screen shows; the progress is shown no more often than this.
  static constexpr int kProgressIntervalMs = 25;
  // Rows marked between two turns of the event loop: a few milliseconds' work.
  static constexpr std::size_t kRowsMarkedAtOnce = 50000;

  // Escape pressed anywhere in window cancels an apply under way.
  explicit ApplyRunner(QWidget& window);

  // Applies the new names of list, with a journal, and returns once the rows are marked.
  // showProgress is called at the start, every kProgressIntervalMs while the renames run, and
  // once more at the end, when Running() is false again and the current row is the last
  // one worked on. An exception of the renames is
  // rethrown here, with the rows left unmarked. settings, journal aside, say how (an undo's).
  ApplyOutcome Run(FileList& list, const std::function<void(const ApplyJob&)>& showProgress,
                   ApplySettings settings = {});
  // Whether Run is under way.
  bool Running() const { return job_ != nullptr; }
  // Whether Run was asked to stop and has not returned yet.
  bool Stopping() const { return job_ != nullptr && stopping_; }
  // Stops the renames under way, as Escape does; stopping is emitted at once, and Run returns
  // at the renames' next safe point.
  void Cancel();

 signals:
  // The apply under way was asked to stop: it is told at once, long before it has stopped.
  void stopping();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  ApplyJob* job_ = nullptr;
  bool stopping_ = false;
};

// For tests: called on the apply's thread as each row's rename begins.
void SetApplyRowHook(std::function<void(int row)> hook);

}  // namespace varnel
