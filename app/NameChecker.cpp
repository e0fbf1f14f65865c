#include "NameChecker.h"

#include <QMetaObject>

namespace varnel {

NameChecker::NameChecker(QObject* parent) : QObject(parent) {}

// The thread posts its outcome to this object; once the thread is joined nothing more can come,
// and what it posted goes with the object.
NameChecker::~NameChecker() {
  if (thread_.joinable()) thread_.join();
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

void NameChecker::Check(const FileList& list) {
  ++generation_;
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
  StartThread(RowSnapshot(list));
}

void NameChecker::StartThread(RowSnapshot snapshot) {
  if (thread_.joinable()) thread_.join();
  busy_ = true;
  thread_ = std::thread([this, snapshot = std::move(snapshot), generation = generation_]() mutable {
    NameCheck check = CheckNewNames(std::move(snapshot));
    QMetaObject::invokeMethod(
        this, [this, check = std::move(check), generation] { ThreadFinished(check, generation); },
        Qt::QueuedConnection);
  });
}

void NameChecker::ThreadFinished(const NameCheck& check, unsigned long generation) {
  busy_ = false;
  if (waiting_) {
    const FileList& list = *waiting_;
    waiting_ = nullptr;
    StartThread(RowSnapshot(list));
    return;
  }
  if (generation == generation_) emit checked(check);
}

}  // namespace varnel
