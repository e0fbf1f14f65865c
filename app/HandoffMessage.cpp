// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HandoffMessage.h"

#include <QtEndian>

#ifdef _WIN32
#include "rename/WindowsText.h"
#endif

namespace varnel {

namespace {

constexpr qsizetype kLengthBytes = 4;
constexpr char kAccepted[] = "accepted";
constexpr char kRefused[] = "refused: ";

}  // namespace

// The length counts the body only, not its own four bytes: paths "a" and "bc" give the body
// "a\0bc\0", five bytes, so the message is 00 00 00 05 followed by it, nine bytes in all.
QByteArray HandoffMessage(const std::vector<std::string>& paths) {
  QByteArray body;
  for (const std::string& path : paths) {
    body.append(path.data(), static_cast<qsizetype>(path.size()));
    body.append('\0');
  }
  QByteArray length(kLengthBytes, '\0');
  qToBigEndian(static_cast<quint32>(body.size()), length.data());
  return length + body;
}

std::optional<ReceivedPaths> ReceivedHandoff(const QByteArray& received) {
  if (received.size() < kLengthBytes) return std::nullopt;
  // Here the length includes the four header bytes, so the nine-byte example gives 9, which a
  // caller can use to drop exactly one message from its buffer.
  const qsizetype length = kLengthBytes + qFromBigEndian<quint32>(received.constData());
  if (received.size() < length) return std::nullopt;
  ReceivedPaths message{length, std::vector<std::string>()};
  const QByteArray body = received.sliced(kLengthBytes, length - kLengthBytes);
  // A last path with no NUL after it is cut short, so there are no paths, though the length still
  // marks where the message ends.
  if (!body.isEmpty() && !body.endsWith('\0')) message.paths.reset();
  for (qsizetype start = 0; message.paths && start < body.size();) {
    const qsizetype end = body.indexOf('\0', start);
    // The body ends in a NUL whenever paths remain, so indexOf always finds one here; once paths
    // is reset, the loop stops.
    if (end == start) {
      message.paths.reset();  // an empty path names nothing, and no start of ours sends one
    } else {
      message.paths->emplace_back(body.constData() + start, static_cast<std::size_t>(end - start));
      start = end + 1;
    }
  }
  return message;
}

std::optional<std::string> HandoffRefusal(const std::optional<std::vector<std::string>>& paths) {
  if (!paths) return "the paths did not arrive whole";
#ifdef _WIN32
  for (std::size_t i = 0; i < paths->size(); ++i)
    if (WideFromUtf8((*paths)[i]).empty())
      return "path " + std::to_string(i + 1) + " is not valid UTF-16 text";
#endif
  return std::nullopt;
}

QByteArray HandoffAccepted() { return kAccepted; }

QByteArray HandoffRefused(const std::string& reason) {
  return kRefused + QByteArray::fromStdString(reason);
}

Handoff HandoffOfAnswer(const QByteArray& answer) {
  if (answer == kAccepted) return {Handoff::Outcome::Handed, {}};
  if (answer.startsWith(kRefused))
    return {Handoff::Outcome::Refused, answer.sliced(sizeof kRefused - 1).toStdString()};
  // Any other answer, the empty one included, gives the default outcome, NoWindow.
  return {};
}

}  // namespace varnel
