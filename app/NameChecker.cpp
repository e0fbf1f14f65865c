// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/NameChecker.h"

#include <QMetaObject>

namespace varnel {

NameChecker::NameChecker(QObject* parent) : QObject(parent) {}

// The thread posts its outcome to this object; once the thread is joined nothing more can come,
// and what it posted goes with the object. The snapshot, and with it the pin of the names, goes
// after the thread; the list may have ended before, leaving its bytes to the pin.
NameChecker::~NameChecker() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  snapshot_.reset();
}

namespace {

// Whether list has at most kRowsCheckedAtOnce in-use rows, counted without copying any.
bool Small(const FileList& list) {
  std::size_t inUse = 0;
  for (int row = 1; row < list.RowCount() && inUse <= NameChecker::kRowsCheckedAtOnce; ++row)
    inUse += list.InUse(row);
  return inUse <= NameChecker::kRowsCheckedAtOnce;
}

}  // namespace

void NameChecker::Check(FileList& list) {
  ++generation_;
  // The check under way is of an earlier list: its outcome would be dropped unread.
  if (busy_) stop_ = true;
  if (Small(list)) {
    waiting_ = nullptr;
    emit checked(CheckNewNames(list));
    return;
  }
  // A list that waits is read when the thread is free, so that only the copy being checked
  // is ever held: at a million rows each copy costs tens of megabytes.
  if (busy_) {
    waiting_ = &list;
    return;
  }
  StartThread(list);
}

// The outcome the thread may have posted already comes from the event loop after this, from a
// thread that is no longer the busy one: ThreadFinished knows it by its generation.
void NameChecker::Settle() {
  if (!busy_) return;
  stop_ = true;
  thread_.join();
  snapshot_.reset();
  busy_ = false;
  waiting_ = nullptr;
}

void NameChecker::StartThread(FileList& list) {
  if (thread_.joinable()) thread_.join();
  snapshot_.emplace(list);
  busy_ = true;
  stop_ = false;
  threadGeneration_ = generation_;
  thread_ = std::thread([this, generation = generation_] {
    NameCheck check = CheckNewNames(*snapshot_, StopToken(stop_));
    QMetaObject::invokeMethod(
        this, [this, check = std::move(check), generation] { ThreadFinished(check, generation); },
        Qt::QueuedConnection);
  });
}

void NameChecker::ThreadFinished(const NameCheck& check, unsigned long generation) {
  // From a thread settled before it was done: the snapshot it read is gone already, and another
  // thread may be reading a new one. Each thread begins at a later generation than the one
  // before it, as a Check comes between any two.
  if (!busy_ || generation != threadGeneration_) return;
  // The thread was done with the snapshot before it posted the outcome, and the posting orders
  // its reads before this: the pin goes without waiting for the thread to end. It goes before a
  // new one is taken, so that the space set aside meanwhile comes back into use.
  snapshot_.reset();
  busy_ = false;
  if (waiting_) {
    FileList& list = *waiting_;
    waiting_ = nullptr;
    StartThread(list);
    return;
  }
  if (generation == generation_ && !check.stopped) emit checked(check);
}

}  // namespace varnel
