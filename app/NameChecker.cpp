#include "NameChecker.h"

#include <QMetaObject>

namespace varnel {

NameChecker::NameChecker(QObject* parent) : QObject(parent) {}

// The thread posts its outcome to this object; once the thread is joined nothing more can come,
// and what it posted goes with the object.
NameChecker::~NameChecker() {
  if (thread_.joinable()) thread_.join();
}

void NameChecker::Check(const FileList& list) {
  ++generation_;
  std::vector<RenameRequest> requests = ReadRequests(list);
  if (requests.size() <= kRowsCheckedAtOnce) {
    next_.reset();
    emit checked(CheckNewNames(std::move(requests)));
    return;
  }
  if (busy_)
    next_ = std::move(requests);
  else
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
  if (next_) {
    std::vector<RenameRequest> requests = std::move(*next_);
    next_.reset();
    StartThread(std::move(requests));
    return;
  }
  if (generation == generation_) emit checked(check);
}

}  // namespace varnel
