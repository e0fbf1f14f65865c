// SPDX-License-Identifier: GPL-3.0-or-later
// The paths a later start hands to the open window arrive as the bytes they left as, whole or
// not at all; and the window's answer reads back as what it said.

#include <QTest>

#include "app/HandoffMessage.h"

using namespace varnel;

class HandoffMessageTest : public QObject {
  Q_OBJECT

 private slots:
  void pathsArriveAsTheyLeft() {
    const std::vector<std::vector<std::string>> cases = {
        // Names as bytes
        {"/d/a b.txt"},
        {"/d/\xFF\xFE.jpg", "/d/사진 1.jpg", "C:\\x\\y"},
        // Many paths, in order
        std::vector<std::string>(1000, "/d/one"),
        // None
        {},
    };
    for (const std::vector<std::string>& paths : cases) {
      const QByteArray message = HandoffMessage(paths) + "next";
      const std::optional<ReceivedPaths> received = ReceivedHandoff(message);
      QVERIFY(received);
      QCOMPARE(received->length, message.size() - 4);
      QVERIFY(received->paths);
      QVERIFY(*received->paths == paths);
      // Every shorter beginning is a message still coming.
      QVERIFY(!ReceivedHandoff(message.first(received->length - 1)));
    }
  }

  void malformedOrUnreachablePathsAreRefused() {
    struct Case {
      const char* what;
      QByteArray message;
      const char* refusal;  // null when the paths are taken
    };
    const QByteArray notUtf8 = HandoffMessage({"C:\\ok", "C:\\\xFF.jpg"});
    const std::vector<Case> cases = {
        // Malformed
        {"an empty path", QByteArray("\0\0\0\3a\0\0", 7), "the paths did not arrive whole"},
        {"a path without its end", QByteArray("\0\0\0\1a", 5), "the paths did not arrive whole"},
    // Names with no UTF-16 form
#ifdef _WIN32
        {"no UTF-8", notUtf8, "path 2 is not valid UTF-16 text"},
#else
        {"no UTF-8 is a name on Linux", notUtf8, nullptr},
#endif
    };
    for (const Case& c : cases) {
      const std::optional<ReceivedPaths> received = ReceivedHandoff(c.message);
      QVERIFY2(received, c.what);
      const std::optional<std::string> refusal = HandoffRefusal(received->paths);
      QVERIFY2(refusal.has_value() == (c.refusal != nullptr), c.what);
      if (c.refusal) QCOMPARE(*refusal, std::string(c.refusal));
    }
  }

  void answersReadBack() {
    QCOMPARE(HandoffOfAnswer(HandoffAccepted()).outcome, Handoff::Outcome::Handed);
    const Handoff refused = HandoffOfAnswer(HandoffRefused("path 1 is not valid UTF-16 text"));
    QCOMPARE(refused.outcome, Handoff::Outcome::Refused);
    QCOMPARE(refused.reason, std::string("path 1 is not valid UTF-16 text"));
    // No answer: the window closed before it took the paths.
    QCOMPARE(HandoffOfAnswer({}).outcome, Handoff::Outcome::NoWindow);
  }
};

QTEST_GUILESS_MAIN(HandoffMessageTest)
#include "handoff_message_test.moc"
