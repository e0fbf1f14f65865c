// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a later start of the program sends the open window, and what the window answers. Paths
// travel as the bytes they are (UTF-8 on Windows, as names are held inside there too), never
// as text in some encoding, so that every name arrives as it left.

#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

namespace varnel {

// The paths as one message: their byte count in four bytes, high byte first, then each path
// followed by a NUL, which no name holds.
QByteArray HandoffMessage(const std::vector<std::string>& paths);

// The whole message at the start of received: its length and its paths; nothing while more is
// to come. A message that is all there but malformed gives a length and no paths.
struct ReceivedPaths {
  qsizetype length = 0;  // of the whole message, its four length bytes included
  std::optional<std::vector<std::string>> paths;
};
std::optional<ReceivedPaths> ReceivedHandoff(const QByteArray& received);

// Why the window takes none of these paths, or nothing when it takes them all: on Windows a
// path that is no UTF-8 has no UTF-16 form, so no file of that name can be reached.
std::optional<std::string> HandoffRefusal(const std::optional<std::vector<std::string>>& paths);

// The window's answers: the paths are rows now, or refused with the reason given.
QByteArray HandoffAccepted();
QByteArray HandoffRefused(const std::string& reason);

// What came of a handoff.
struct Handoff {
  enum class Outcome { Handed, NoWindow, Refused };
  Outcome outcome = Outcome::NoWindow;
  std::string reason;  // for Refused
};

// What the answer received says: no answer at all is NoWindow (the window closed before it took
// the paths).
Handoff HandoffOfAnswer(const QByteArray& answer);

}  // namespace varnel
