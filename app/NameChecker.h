// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which names an apply would not give, found after every change of the list without making the
// window wait: a small list is checked at once, a large one on a thread of its own, where only
// the check of the list as it was last is reported. The thread reads the list's names in place,
// pinned by its snapshot, which lives and ends on the window's thread: the pin goes once the
// outcome is back, or when the checker ends, after the thread. Before the list changes, the check
// under way is stopped and waited for (Settle; the thread looks at its stop flag often, so this
// takes a few milliseconds), and its snapshot and pin go at once: its outcome would only be
// dropped, and so the change rewrites names in place and allocates nothing beside a check's
// memory. A change that comes unsettled stops the check too, and the list as it is then is
// checked once the thread is free.

#include <QObject>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "rename/Check.h"
#include "filelist/FileList.h"

namespace varnel {

class NameChecker : public QObject {
  Q_OBJECT
 public:
  // Lists of up to this many in-use rows are checked at once (a few milliseconds).
  static constexpr std::size_t kRowsCheckedAtOnce = 5000;

  explicit NameChecker(QObject* parent = nullptr);
  // Stops a check under way and waits for it; its outcome is dropped.
  ~NameChecker() override;

  // Checks list as it is now: checked follows at once, or later from the event loop. An
  // unfinished check of an earlier state is superseded and never reported. While a thread is
  // busy, a large list is read only once the thread is free: list must live as long as this.
  void Check(FileList& list);
  // Before a change of the list: stops the check under way, if any, and waits for it; its
  // snapshot and pin go here and its outcome is never reported. Nothing is checked until the
  // next Check, which the change must be followed by.
  void Settle();

 signals:
  void checked(const varnel::NameCheck& check);

 private:
  void StartThread(FileList& list);
  void ThreadFinished(const NameCheck& check, unsigned long generation);

  std::optional<RowSnapshot> snapshot_;  // what the thread checks; touched here only when idle
  std::thread thread_;
  std::atomic<bool> stop_{false};  // set when the thread's check is no longer wanted
  bool busy_ = false;
  FileList* waiting_ = nullptr;         // to be read and checked once the thread is free
  unsigned long generation_ = 0;        // counts the calls of Check
  unsigned long threadGeneration_ = 0;  // generation_ when the busy thread began
};

}  // namespace varnel
