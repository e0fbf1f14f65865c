// SPDX-License-Identifier: GPL-3.0-or-later
// The window's tooltips in English and varnel-cli's reasons give each verdict in the same words,
// the row it names included, so that a row reads alike in both.

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <cerrno>
#include <set>
#include <string>

#include "app/Language.h"
#include "app/RowReasons.h"
#include "app/VerdictTranslator.h"
#include "cli/FailureReason.h"
#include "filelist/FileList.h"
#include "rename/VerdictWords.h"

using namespace varnel;

// Registers RowVerdict with Qt's meta-type system so the data tables can hold it in a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(RowVerdict)

class ReasonWordsTest : public QObject {
  Q_OBJECT
 private slots:
  // Runs once before every slot, so the window's reasons are in English before any row is built
  // and can match FailureReason's words.
  void initTestCase() { UseLanguage(Language::English); }

  void theWindowAndTheCommandLineSayTheSame_data() {
    QTest::addColumn<RowVerdict>("verdict");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("newName");
    QTest::addColumn<QByteArray>("name");  // as in RowFailure: the reason is an apply's
    // The row a verdict names. Most verdicts are given once with a real row and once with 0, so
    // the wording that names a row and the one without are both compared.
    QTest::addColumn<int>("otherRow");
    // Taken
    QTest::newRow("outside the batch")
        << RowVerdict::TargetTaken << 0 << QByteArray("b") << QByteArray() << 0;
    QTest::newRow("a row's that cannot move")
        << RowVerdict::TargetTaken << 0 << QByteArray("b") << QByteArray() << 2;
    QTest::newRow("blocked") << RowVerdict::Blocked << 0 << QByteArray("b") << QByteArray() << 2;
    QTest::newRow("blocked, that row gone")
        << RowVerdict::Blocked << 0 << QByteArray("b") << QByteArray() << 0;
    // Twice
    QTest::newRow("same new name")
        << RowVerdict::DuplicateTarget << 0 << QByteArray("b") << QByteArray() << 2;
    QTest::newRow("same new name, that row gone")
        << RowVerdict::DuplicateTarget << 0 << QByteArray("b") << QByteArray() << 0;
    QTest::newRow("same file") << RowVerdict::SameFileTwice << 0 << QByteArray("b") << QByteArray()
                               << 3;
    QTest::newRow("same file, that row gone")
        << RowVerdict::SameFileTwice << 0 << QByteArray("b") << QByteArray() << 0;
    // Refused or gone
    QTest::newRow("no file") << RowVerdict::NoFile << 0 << QByteArray("b") << QByteArray() << 0;
    // The refused name goes into the words, so a name with a separator and a name of two dots are
    // each compared as text.
    QTest::newRow("a separator") << RowVerdict::RefusedName << 0 << QByteArray("x/y")
                                 << QByteArray() << 0;
    QTest::newRow("two dots") << RowVerdict::RefusedName << 0 << QByteArray("..") << QByteArray()
                              << 0;
    QTest::newRow("too long") << RowVerdict::NameTooLong << 0 << QByteArray("b") << QByteArray()
                              << 0;
    QTest::newRow("Windows") << RowVerdict::WindowsName << 0 << QByteArray("nul") << QByteArray()
                             << 0;
    // The system's answers
    QTest::newRow("exists") << RowVerdict::RenameFailed << EEXIST << QByteArray("b") << QByteArray()
                            << 0;
    QTest::newRow("denied") << RowVerdict::RenameFailed << EACCES << QByteArray("b") << QByteArray()
                            << 0;
    QTest::newRow("gone") << RowVerdict::RenameFailed << ENOENT << QByteArray("b") << QByteArray()
                          << 0;
    // The system's ENAMETOOLONG comes as RenameFailed with an errno, apart from the NameTooLong
    // verdict above, which carries no error.
    QTest::newRow("name too long")
        << RowVerdict::RenameFailed << ENAMETOOLONG << QByteArray("b") << QByteArray() << 0;
    // An undo's
    QTest::newRow("not the file") << RowVerdict::NotTheFile << 0 << QByteArray("b")
                                  << QByteArray("a") << 0;
    // An undo's verdicts carry a name, here the temporary one the file was left at. Since it is
    // not empty, SayTheSame compares only the apply's form.
    QTest::newRow("left, name taken")
        << RowVerdict::LeftAtTemp << EEXIST << QByteArray("b") << QByteArray(".varnel-tmp-1") << 0;
    QTest::newRow("left, denied") << RowVerdict::LeftAtTemp << EACCES << QByteArray("b")
                                  << QByteArray(".varnel-tmp-1") << 0;
  }

  // Each verdict as a check gives it, and as an apply does (an "X" ahead of it).
  void theWindowAndTheCommandLineSayTheSame() {
    QFETCH(RowVerdict, verdict);
    QFETCH(int, error);
    QFETCH(QByteArray, newName);
    QFETCH(QByteArray, name);
    QFETCH(int, otherRow);
    // Compares the command line's words with the first line of the window's tooltip for row 1.
    SayTheSame(verdict, error, newName, name, otherRow);
  }

  // Every failing verdict with every kind of what fills its words, the name an undo's verdict
  // tells holding "%2" too; and between them they give every reason of the table.
  void everyVerdictReadsAlike() {
    // Gathers the Reason each case maps to, so that the loop also proves every reason of the table
    // can be reached.
    std::set<Reason> told;
    // Walks the enum by its integer values from 0 through LeftAtTemp.
    for (int v = 0; v <= static_cast<int>(RowVerdict::LeftAtTemp); ++v) {
      const auto verdict = static_cast<RowVerdict>(v);
      // These two are a row's success verdicts and have no failure words.
      if (verdict == RowVerdict::Goes || verdict == RowVerdict::KeepsName) continue;
      const bool undoes = verdict == RowVerdict::NotTheFile || verdict == RowVerdict::LeftAtTemp;
      // Five errors, three new names and two other rows give 30 cases for each verdict.
      for (const int error : {EEXIST, ENOENT, EACCES, ENAMETOOLONG, EIO})
        for (const char* newName : {"b", "x/y", ".."})
          for (const int otherRow : {0, 2}) {
            // A name that itself holds "%2" must come through as written on both sides. Any
            // filling of the placeholder inside it would make the two texts differ. Empty names
            // keep the check's form under test too.
            SayTheSame(verdict, error, newName, undoes ? ".varnel-tmp-%2" : "", otherRow);
            // A QCOMPARE failing inside SayTheSame returns only from that helper. This stops the
            // loop at the first mismatch.
            if (QTest::currentTestFailed()) return;
            told.insert(ReasonOf(verdict, error, newName, otherRow).reason);
          }
    }
    // told holds distinct Reason values, so its size equals kReasonCount only when every reason
    // was reached.
    QCOMPARE(told.size(), kReasonCount);
  }

  // The README's table of tooltips shows every reason.
  void theReadmeShowsEveryReason() {
    QFile readme(VARNEL_README);
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    for (std::size_t i = 0; i < kReasonCount; ++i) {
      const auto reason = static_cast<Reason>(i);
      if (reason == Reason::SystemSays) continue;  // the system's words, whatever they are
      QString pattern = QRegularExpression::escape(QString::fromUtf8(WordsOf(reason).english));
      pattern.replace(QLatin1String("\\%1"), QLatin1String("[^|]+"))
          .replace(QLatin1String("\\%2"), QLatin1String("[^|]+"));
      // The words must come after a newline and a '|' on the same line, that is, inside a row of a
      // table rather than in prose.
      QVERIFY2(text.contains(QRegularExpression("\\n\\|[^\\n]*" + pattern)),
               WordsOf(reason).english);
    }
  }

  // The status bar's count puts each failing row of a check under the word that says why.
  void eachFailingRowIsCountedUnderItsWord_data() {
    QTest::addColumn<RowVerdict>("verdict");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("counted");
    QTest::newRow("taken") << RowVerdict::TargetTaken << 0 << "1 exists";
    QTest::newRow("twice") << RowVerdict::DuplicateTarget << 0 << "1 twice";
    QTest::newRow("same file") << RowVerdict::SameFileTwice << 0 << "1 twice";
    QTest::newRow("separator") << RowVerdict::RefusedName << 0 << "1 refused";
    QTest::newRow("too long") << RowVerdict::NameTooLong << 0 << "1 refused";
    QTest::newRow("Windows") << RowVerdict::WindowsName << 0 << "1 refused";
    QTest::newRow("no file") << RowVerdict::NoFile << 0 << "1 gone";
    // A folder that refuses every rename, found before the apply.
    QTest::newRow("denied") << RowVerdict::RenameFailed << EACCES << "1 refused";
    QTest::newRow("read-only") << RowVerdict::RenameFailed << EROFS << "1 refused";
    QTest::newRow("gone") << RowVerdict::RenameFailed << ENOENT << "1 gone";
    QTest::newRow("exists") << RowVerdict::RenameFailed << EEXIST << "1 exists";
  }
  void eachFailingRowIsCountedUnderItsWord() {
    QFETCH(RowVerdict, verdict);
    QFETCH(int, error);
    QFETCH(QString, counted);
    // VerdictText takes the count 1 to choose its form, and arg(1) fills the number, giving "1 "
    // ahead of the word.
    QCOMPARE(VerdictText(WordsOf(GroupOf(verdict, error)).korean, 1).arg(1), counted);
  }

 private:
  // Builds a fresh three-file list and sets row 1's new name. It compares the check's tooltip
  // (only when name is empty) and then the apply's tooltip with FailureReason's words.
  static void SayTheSame(RowVerdict verdict, int error, const QByteArray& newName,
                         const QByteArray& name, int otherRow) {
    FileList list;
    // Three files, so that other rows 2 and 3 name rows that exist.
    for (const char* path : {"/f/a", "/f/c", "/f/d"}) list.AddFile(path);
    list.SetCells(NewNameColumn, 1, newName.toStdString());
    const std::string words =
        FailureReason(verdict, error, name.toStdString(), newName.toStdString(), otherRow);
    RowReasons reasons(list);
    if (name.isEmpty()) {
      // A check's failure has no name, so this form is compared only for verdicts without one.
      reasons.SetFailing({{1, verdict, error, otherRow}});
      QCOMPARE(reasons.Of(1).section('\n', 0, 0), QString::fromStdString(words));
    }
    // Marks row 1 as an apply marks a failed row. The apply's tooltip is expected to start with
    // "X: ".
    list.SetCells(StatusColumn, 1, "X");
    // Clears the check's failures first, so the tooltip comes from the apply's failure alone.
    reasons.SetFailing({});
    reasons.SetApplyFailures({{1, verdict, error, name.toStdString(), otherRow}});
    QCOMPARE(reasons.Of(1).section('\n', 0, 0), "X: " + QString::fromStdString(words));
  }
};

// QTEST_MAIN builds the application and runs each private slot in order. The moc include follows
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(ReasonWordsTest)
#include "reason_words_test.moc"
