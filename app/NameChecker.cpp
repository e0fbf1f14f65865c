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
  // A list that waits is read when the thread is free, so that only the copy being checked
  // is ever held: at a million rows each copy costs hundreds of megabytes.
  if (busy_ && !Small(list)) {
    waiting_ = &list;
    return;
  }
  std::vector<RenameRequest> requests = ReadRequests(list);
  if (requests.size() <= kRowsCheckedAtOnce) {
    waiting_ = nullptr;
    emit checked(CheckNewNames(std::move(requests)));
    return;
  }
  StartThread(std::move(requests));
}

void NameChecker::StartThread(std::vector<RenameRequest> requests) {
  if (thread_.joinable()) thread_.join();
  busy_ = true;
  thread_ = std::thread([this, requests = std::move(requests), generation = generation_]() mutable {
    NameCheck check = CheckNewNames(std::move(requests));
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
    StartThread(ReadRequests(list));
    return;
  }
  if (generation == generation_) emit checked(check);
}

}  // namespace varnel
