// SPDX-License-Identifier: GPL-3.0-or-later
// Exceptions thrown by handlers: shown in an error box, and the program goes on.
// Qt's event dispatch is not written to be unwound by an exception, so the objects it has in
// flight when one passes leak; these cases therefore run without leak detection (CMakeLists).

#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <string>

#include "window_test_support.h"

using namespace varnel;
using varnel::test::BoxRecorder;
using varnel::test::NewNames;

// Every slot works on window_, which this class takes from the WindowTest base. The slots check
// three things. A throw from a slot or a click handler becomes one error box. The state it was
// about to change stays as it was. The next event is still handled.
class WindowExceptionTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:

  void anExceptionInAHandlerIsShownAndTheProgramGoesOn() {
    BoxRecorder boxes;
    QPushButton button(QStringLiteral("throw"));
    int clicks = 0;
    // The first call throws a std::runtime_error and any later call throws a plain int, so one
    // button exercises both kinds of thrown object.
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
      if (++clicks == 1) throw std::runtime_error("first");
      throw 7;
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Two calls mean the first exception did not stop the second click from being delivered.
    QCOMPARE(clicks, 2);
    // The runtime_error's message comes back with a full stop appended. The int, which carries no
    // message, yields an empty text.
    QCOMPARE(boxes.Texts(), (QStringList{"first.", ""}));
  }

  // The rows cover letters, an empty field, blanks around a digit that are not trimmed, and
  // 2147483648, which is one past the largest allowed decimal.
  void badStartValue_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters")
        << "numberFrontButton"
        << "abc"
        << "'abc' is not a number: the start value takes hexadecimal digits after \"$\", \"x\" or "
           "\"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.";
    QTest::newRow("empty")
        << "numberEndButton"
        << ""
        << "'' is not a number: the start value takes hexadecimal digits after \"$\", \"x\" or "
           "\"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.";
    QTest::newRow("blanks kept")
        << "numberFrontButton"
        << " 5 "
        << "' 5 ' is not a number: the start value takes hexadecimal digits after \"$\", \"x\" or "
           "\"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.";
    QTest::newRow("out of range")
        << "numberEndButton"
        << "2147483648"
        << "'2147483648' is not a number: the start value takes hexadecimal digits after \"$\", "
           "\"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.";
  }
  void badStartValue() {
    QFETCH(QString, button);
    QFETCH(QString, start);
    QFETCH(QString, shown);
    // Two files are added and the grid repainted, so the numbering button has rows to rename.
    FileList& list = test::Named<FileGrid>(*window_, "grid")->List();
    list.AddFile("/d/a.txt");
    list.AddFile("/d/b");
    test::Named<FileGrid>(*window_, "grid")->Repaint();
    test::Named<QLineEdit>(*window_, "numberStartEdit")->setText(start);

    // The recorder is created only after the setup, just before the click under test.
    BoxRecorder boxes;
    QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(boxes.Texts(), QStringList{shown});
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
    QCOMPARE(boxes.boxes[0].caption, QString("Varnel"));
    // The failed conversion leaves both proposed names as they were.
    QCOMPARE(NewNames(list), (QStringList{"a.txt", "b"}));

    // The program goes on: a good start value works at the next click.
    test::Named<QLineEdit>(*window_, "numberStartEdit")->setText("7");
    QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
    // Still one box: the good value raised nothing new.
    QCOMPARE(boxes.boxes.size(), 1u);
    // With the start value 7, some proposed name carries the text 007.
    QVERIFY(NewNames(list).join(' ').contains("007"));
  }

  void nameGrowingPastTheBoundIsShownAndNoRowChanges() {
    FileList& list = test::Named<FileGrid>(*window_, "grid")->List();
    list.AddFile("/d/b.txt");
    // This name is 40,000 'a' bytes after the directory, so each 'a' becomes a match for the find
    // text.
    list.AddFile("/d/" + std::string(40000, 'a'));
    test::Named<FileGrid>(*window_, "grid")->Repaint();
    const QStringList before = NewNames(list);
    // 40,000 matches of 28 bytes each: 1,120,000 bytes, past the 1 MiB a name may have.
    test::Named<QLineEdit>(*window_, "replaceFindEdit")->setText("a");
    // Each single-byte 'a' is replaced by 28 bytes, giving 40,000 × 28 = 1,120,000 bytes.
    test::Named<QLineEdit>(*window_, "replaceWithEdit")->setText(QString(28, 'X'));

    BoxRecorder boxes;
    QTest::mouseClick(test::Named<QPushButton>(*window_, "replaceButton"), Qt::LeftButton);
    // The message gives both the size that would result and the bound, 1048576 = 1024 × 1024.
    QCOMPARE(boxes.Texts(), QStringList{"A new name would be 1120000 bytes long; a name may have "
                                        "at most 1048576 bytes."});
    QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
    // No proposed name changes, not even partly.
    QCOMPARE(NewNames(list), before);
    // The button is usable again after the error, so a following replace can run.
    QVERIFY(test::Named<QPushButton>(*window_, "replaceButton")->isEnabled());
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowExceptionTest)
#include "window_exception_test.moc"
