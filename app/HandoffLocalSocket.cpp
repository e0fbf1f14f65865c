// SPDX-License-Identifier: GPL-3.0-or-later
// The handoff through Qt's local sockets, where Qt has them (not in the Qt built for Windows,
// which leaves its network module out; HandoffPipe.cpp serves Windows).
#ifndef _WIN32

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include "app/HandoffClient.h"
#include "app/HandoffMessage.h"
#include "app/HandoffServer.h"

namespace varnel {

namespace {

constexpr int kConnectTimeoutMs = 2000;

class SocketReply : public HandoffReply {
 public:
  explicit SocketReply(QLocalSocket& socket) : socket_(&socket) {}
  ~SocketReply() override {
    if (socket_) socket_->disconnectFromServer();
  }
  void Send(const QByteArray& answer) override {
    if (!socket_) return;
    socket_->write(answer);
    socket_->disconnectFromServer();  // after what was written has gone
    socket_ = nullptr;
  }

 private:
  QPointer<QLocalSocket> socket_;
};

class SocketListener : public HandoffListener {
 public:
  SocketListener(QLocalServer* server, HandoffServer& handoff) : server_(server) {
    QObject::connect(server, &QLocalServer::newConnection, server, [server, &handoff] {
      while (QLocalSocket* socket = server->nextPendingConnection()) Serve(*socket, handoff);
    });
  }
  ~SocketListener() override { delete server_; }

 private:
  static void Serve(QLocalSocket& socket, HandoffServer& handoff) {
    QObject::connect(&socket, &QLocalSocket::disconnected, &socket, &QObject::deleteLater);
    struct Received {
      QByteArray bytes;
      bool taken = false;  // answered or waiting: anything more is not ours to read
    };
    auto received = std::make_shared<Received>();
    QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [&socket, &handoff, received] {
      if (received->taken) return;
      received->bytes += socket.readAll();
      if (const std::optional<ReceivedPaths> whole = ReceivedHandoff(received->bytes)) {
        received->taken = true;
        handoff.Arrive(received->bytes.first(whole->length), std::make_shared<SocketReply>(socket));
      }
    });
  }

  QLocalServer* server_;
};

// Whether a window answers at name; a socket left by one that ended does not.
bool Answers(const QString& name) {
  QLocalSocket probe;
  probe.connectToServer(name);
  return probe.waitForConnected(kConnectTimeoutMs);
}

}  // namespace

std::unique_ptr<HandoffListener> ListenForHandoffs(const QString& name, HandoffServer& handoff) {
  auto* server = new QLocalServer;
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(name)) {
    if (server->serverError() != QAbstractSocket::AddressInUseError || Answers(name) ||
        !QLocalServer::removeServer(name) || !server->listen(name)) {
      delete server;
      return nullptr;
    }
  }
  return std::make_unique<SocketListener>(server, handoff);
}

Handoff HandPathsToOpenWindow(const QString& name, const std::vector<std::string>& paths) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return {};
  socket.write(HandoffMessage(paths));
  socket.waitForBytesWritten(kConnectTimeoutMs);
  QByteArray answer;
  // However long an apply keeps the window busy: the answer, or the window gone.
  while (socket.state() == QLocalSocket::ConnectedState || socket.bytesAvailable() > 0) {
    socket.waitForReadyRead(1000);
    answer += socket.readAll();
  }
  return HandoffOfAnswer(answer);
}

}  // namespace varnel

#endif
