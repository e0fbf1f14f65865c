// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open window's side of the handoff: later starts of the program send it their paths, and
// it adds them as rows in the order they arrive. While it is held (an apply or an undo under
// way) the paths wait, and their senders with them; each sender is answered only once its paths
// are rows, so that a sender whose window closed first hears no answer and opens its own.

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace varnel {

// One sender, answered at most once. Destroyed unanswered, it closes the connection.
class HandoffReply {
 public:
  virtual ~HandoffReply() = default;
  virtual void Send(const QByteArray& answer) = 0;
};

// The connections of one platform: they hand each whole message to HandoffServer::Arrive.
class HandoffListener {
 public:
  virtual ~HandoffListener() = default;
};

class HandoffServer : public QObject {
  Q_OBJECT
 public:
  using Deliver = std::function<void(const std::vector<std::string>& paths)>;

  // deliver adds the paths of one sender to the list.
  explicit HandoffServer(Deliver deliver, QObject* parent = nullptr);
  // The waiting senders hear no answer and open windows of their own.
  ~HandoffServer() override;

  // Takes paths sent to name from now on; false when another window serves it already.
  bool Listen(const QString& name);

  // One sender's whole message: refused at once when it cannot be taken, delivered and answered
  // now, or kept until Release while held.
  void Arrive(const QByteArray& message, std::shared_ptr<HandoffReply> reply);

  // The paths of all the senders waiting.
  int WaitingPaths() const;

 public slots:
  void Hold();
  // Delivers what waited, in the order it came, once the event loop turns again: the list may
  // still be changing when this is called.
  void Release();

 signals:
  // The number of paths waiting changed.
  void waitingChanged(int paths);

 private:
  void DeliverWaiting();

  struct Waiting {
    std::vector<std::string> paths;
    std::shared_ptr<HandoffReply> reply;
  };
  Deliver deliver_;
  bool held_ = false;
  std::deque<Waiting> waiting_;
  std::unique_ptr<HandoffListener> listener_;
};

// The listener of this platform for name, handing messages to server; null when another
// window has it.
std::unique_ptr<HandoffListener> ListenForHandoffs(const QString& name, HandoffServer& server);

}  // namespace varnel
