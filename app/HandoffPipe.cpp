// SPDX-License-Identifier: GPL-3.0-or-later
// The handoff through a named pipe on Windows, where the Qt built for it has no local sockets
// (its network module is left out). The window's pipe is served by threads that block on the
// pipe; each whole message goes to the window's thread, and its connection's thread waits there
// for the answer, however long an apply holds it.
#ifdef _WIN32

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "app/HandoffClient.h"
#include "app/HandoffMessage.h"
#include "app/HandoffServer.h"

namespace varnel {

namespace {

constexpr DWORD kConnectTimeoutMs = 2000;
constexpr int kBusyTries = 10;
constexpr DWORD kPipeBufferBytes = 64 * 1024;

std::wstring PipePath(const QString& name) {
  return (QStringLiteral("\\\\.\\pipe\\") + name).toStdWString();
}

// The window's end of a new connection. Only the first may be made while no other window has
// the name; every later one is one more connection to the same name.
HANDLE PipeInstance(const std::wstring& path, bool first) {
  return CreateNamedPipeW(
      path.c_str(), PIPE_ACCESS_DUPLEX | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
      PIPE_UNLIMITED_INSTANCES, kPipeBufferBytes, kPipeBufferBytes, 0, nullptr);
}

bool WriteAll(HANDLE pipe, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    DWORD written = 0;
    if (!WriteFile(pipe, bytes.constData() + done, static_cast<DWORD>(bytes.size() - done),
                   &written, nullptr))
      return false;
    done += written;
  }
  return true;
}

// Reads until stop says the bytes so far are enough, or the other end closes.
QByteArray ReadUntil(HANDLE pipe, const std::function<bool(const QByteArray&)>& stop) {
  QByteArray received;
  char buffer[4096];
  DWORD read = 0;
  while (!stop(received) && ReadFile(pipe, buffer, sizeof buffer, &read, nullptr))
    received.append(buffer, read);
  return received;
}

// The answer to one connection, given on the window's thread and awaited on the connection's.
class Answer {
 public:
  void Give(const QByteArray& answer) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (given_) return;
    answer_ = answer;
    given_ = true;
    changed_.notify_all();
  }
  // The answer, or an empty one when the window went without giving it.
  QByteArray Await(const std::atomic<bool>& stopping) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!given_ && !stopping) changed_.wait_for(lock, std::chrono::milliseconds(100));
    return answer_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool given_ = false;
  QByteArray answer_;
};

class PipeReply : public HandoffReply {
 public:
  explicit PipeReply(std::shared_ptr<Answer> answer) : answer_(std::move(answer)) {}
  ~PipeReply() override { answer_->Give({}); }
  void Send(const QByteArray& answer) override { answer_->Give(answer); }

 private:
  std::shared_ptr<Answer> answer_;
};

class PipeListener : public HandoffListener {
 public:
  PipeListener(std::wstring path, HANDLE first, HandoffServer& server)
      : path_(std::move(path)), server_(server), listening_([this, first] { Listen(first); }) {}

  ~PipeListener() override {
    stopping_ = true;
    // The listening thread waits for a connection: one of ours lets it see that it is to stop.
    while (!listened_) {
      const HANDLE wake = CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
      if (wake != INVALID_HANDLE_VALUE) CloseHandle(wake);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    listening_.join();
    for (std::thread& connection : connections_) connection.join();
  }

 private:
  void Listen(HANDLE pipe) {
    while (pipe != INVALID_HANDLE_VALUE) {
      const bool connected =
          ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
      if (stopping_) {
        CloseHandle(pipe);
        break;
      }
      if (connected)
        connections_.emplace_back([this, pipe] { Serve(pipe); });
      else
        CloseHandle(pipe);
      pipe = PipeInstance(path_, false);
    }
    listened_ = true;
  }

  void Serve(HANDLE pipe) {
    const QByteArray received =
        ReadUntil(pipe, [](const QByteArray& bytes) { return ReceivedHandoff(bytes).has_value(); });
    if (const std::optional<ReceivedPaths> whole = ReceivedHandoff(received)) {
      auto answer = std::make_shared<Answer>();
      auto reply = std::make_shared<PipeReply>(answer);
      QMetaObject::invokeMethod(
          &server_,
          [server = &server_, message = received.first(whole->length), reply]() mutable {
            server->Arrive(message, std::move(reply));
          },
          Qt::QueuedConnection);
      reply.reset();  // the window's now: dropped unanswered, it gives the empty answer
      const QByteArray given = answer->Await(stopping_);
      if (!given.isEmpty() && WriteAll(pipe, given)) FlushFileBuffers(pipe);
    }
    DisconnectNamedPipe(pipe);
    CloseHandle(pipe);
  }

  const std::wstring path_;
  HandoffServer& server_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> listened_{false};
  std::vector<std::thread> connections_;  // only the listening thread adds, until it ends
  std::thread listening_;                 // last: it starts at once and uses all the above
};

}  // namespace

std::unique_ptr<HandoffListener> ListenForHandoffs(const QString& name, HandoffServer& server) {
  std::wstring path = PipePath(name);
  const HANDLE first = PipeInstance(path, true);
  if (first == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<PipeListener>(std::move(path), first, server);
}

Handoff HandPathsToOpenWindow(const QString& name, const std::vector<std::string>& paths) {
  const std::wstring path = PipePath(name);
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (int tries = 0; pipe == INVALID_HANDLE_VALUE; ++tries) {
    pipe = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    if (pipe == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_PIPE_BUSY || tries == kBusyTries ||
                                         !WaitNamedPipeW(path.c_str(), kConnectTimeoutMs)))
      return {};
  }
  // The window is started from the foreground (Explorer, a console): it may come to the front.
  AllowSetForegroundWindow(ASFW_ANY);
  QByteArray answer;
  if (WriteAll(pipe, HandoffMessage(paths)))
    answer = ReadUntil(pipe, [](const QByteArray&) { return false; });
  CloseHandle(pipe);
  return HandoffOfAnswer(answer);
}

}  // namespace varnel

#endif
