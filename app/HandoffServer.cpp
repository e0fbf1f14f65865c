// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HandoffServer.h"

#include <QTimer>

#include "app/HandoffMessage.h"

namespace varnel {

HandoffServer::HandoffServer(Deliver deliver, QObject* parent)
    : QObject(parent), deliver_(std::move(deliver)) {}

HandoffServer::~HandoffServer() {
  // The senders first: a listener waits for its connections' answers before it goes.
  waiting_.clear();
  listener_.reset();
}

bool HandoffServer::Listen(const QString& name) {
  listener_ = ListenForHandoffs(name, *this);
  return listener_ != nullptr;
}

void HandoffServer::Arrive(const QByteArray& message, std::shared_ptr<HandoffReply> reply) {
  const std::optional<ReceivedPaths> received = ReceivedHandoff(message);
  const std::optional<std::string> refusal =
      received ? HandoffRefusal(received->paths) : HandoffRefusal(std::nullopt);
  if (refusal) return reply->Send(HandoffRefused(*refusal));
  waiting_.push_back({std::move(*received->paths), std::move(reply)});
  // While held, only the count changes; delivery waits for Release.
  if (held_)
    emit waitingChanged(WaitingPaths());
  else
    DeliverWaiting();
}

int HandoffServer::WaitingPaths() const {
  std::size_t paths = 0;
  for (const Waiting& sender : waiting_) paths += sender.paths.size();
  return static_cast<int>(paths);
}

void HandoffServer::Hold() { held_ = true; }

void HandoffServer::Release() {
  held_ = false;
  // Deferred to the next turn of the event loop, and held_ is checked again there, since a Hold
  // may come before the timer fires.
  QTimer::singleShot(0, this, [this] {
    if (!held_) DeliverWaiting();
  });
}

void HandoffServer::DeliverWaiting() {
  const bool hadWaiting = !waiting_.empty();
  while (!waiting_.empty()) {
    Waiting sender = std::move(waiting_.front());
    waiting_.pop_front();
    deliver_(sender.paths);
    // Each sender is answered only after its paths are delivered, so "accepted" means the rows
    // exist.
    sender.reply->Send(HandoffAccepted());
  }
  // No signal is sent when nothing was waiting.
  if (hadWaiting) emit waitingChanged(0);
}

}  // namespace varnel
