// The panel's buttons, clicked as a user would: what each does to the list, which message it
// shows, the bad start value, the apply on a real folder, and closing without a question.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>

#include "window_test_support.h"

using namespace varnel;
using varnel::test::BoxRecorder;
using varnel::test::NewNames;

namespace {

// Records every row the grid's current cell moves to, and at every repaint of the grid whether
// a button was enabled.
class RepaintWatcher : public QObject {
 public:
  // The filter goes on the viewport because an item view is painted there and not on the grid
  // widget itself. currentChanged gives a 0-based model row; adding 1 turns it into the 1-based
  // row that FileList, SetCells and SetCurrentRow use.
  RepaintWatcher(FileGrid& grid, QPushButton& button) : button_(button) {
    grid.viewport()->installEventFilter(this);
    connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentRows << current.row() + 1; });
  }
  // One entry for each paint event of the viewport, in order, holding whether the watched button
  // was enabled at that moment.
  QList<bool> enabled;
  QList<int> currentRows;  // list rows

 protected:
  // Returning false lets every event, paints included, go on to the viewport, so watching never
  // changes what is drawn.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) enabled << button_.isEnabled();
    return false;
  }

 private:
  QPushButton& button_;
};

// Creates or truncates the file and writes one byte. The result is true only if both the open and
// the one-byte write succeed, so the apply tests work on real, non-empty files.
bool WriteFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

}  // namespace

class WindowHandlersTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:

  // Each row names the button, the controls to set first by object name, the number of clicks, the
  // new names before and the expected new names after (only the first after.size() names are
  // compared), and the message texts expected in order. An empty message list means no box may
  // appear.
  void buttons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVariantMap>("settings");  // control name: text, or ticked for a check box
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("before");  // "" is a free row
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // This one message is shared by the delete and delete-digits rows.
    const QString deleted = QStringLiteral("삭제완료");

    // Delete matched text (deleteFindEdit)
    QTest::newRow("deleteButton deletes every match")
        << "deleteButton" << QVariantMap{{"deleteFindEdit", "b"}} << 1
        << QStringList{"abcabc", "xyz"} << QStringList{"acac", "xyz"} << QStringList{deleted};
    // Each bracketed group is matched and removed on its own, so the star does not reach from the
    // first "(" to the last ")": "song (1) (2).mp3" keeps both spaces and becomes "song  .mp3".
    QTest::newRow("deleteButton with wildcards")
        << "deleteButton" << QVariantMap{{"deleteFindEdit", "(*)"}} << 1
        << QStringList{"song (1) (2).mp3"} << QStringList{"song  .mp3"} << QStringList{deleted};
    // " (2)" is removed as one literal stretch; "a-b (copy 2).txt" has "2)" but not " (2)", so it
    // stays.
    QTest::newRow("deleteButton takes only the stretch typed")
        << "deleteButton" << QVariantMap{{"deleteFindEdit", " (2)"}} << 1
        << QStringList{"Report final (2).docx", "a-b (copy 2).txt"}
        << QStringList{"Report final.docx", "a-b (copy 2).txt"} << QStringList{deleted};
    // One Korean syllable is removed and its neighbours stay: "사진001.jpg" becomes "사001.jpg".
    QTest::newRow("deleteButton reads Korean as its bytes")
        << "deleteButton" << QVariantMap{{"deleteFindEdit", "진"}} << 1
        << QStringList{"사진001.jpg"} << QStringList{"사001.jpg"} << QStringList{deleted};
    // No setting is given, so deleteFindEdit keeps its start text. The name stays as it was, but
    // the message still appears.
    QTest::newRow("deleteButton with an empty pattern still reports")
        << "deleteButton" << QVariantMap{} << 1 << QStringList{"abc"} << QStringList{"abc"}
        << QStringList{deleted};
    // With no rows the button still shows its message once per click, so two clicks give two
    // boxes.
    QTest::newRow("deleteButton on an empty list reports every press")
        << "deleteButton" << QVariantMap{{"deleteFindEdit", "a"}} << 2 << QStringList{}
        << QStringList{} << QStringList{deleted, deleted};
    // "*" matches a whole name, so both names become empty, and their rows become free rows like
    // an empty entry in before.
    QTest::newRow("deleteButton emptying a name frees its row")
        << "deleteButton" << QVariantMap{{"deleteFindEdit", "*"}} << 1 << QStringList{"abc", "x"}
        << QStringList{"", ""} << QStringList{deleted};
    // Replace matched text (replaceFindEdit by replaceWithEdit)
    QTest::newRow("replaceButton replaces")
        << "replaceButton" << QVariantMap{{"replaceFindEdit", "photo"}, {"replaceWithEdit", "img"}}
        << 1 << QStringList{"photo_photo.jpg", "", "x"} << QStringList{"img_img.jpg", "", "x"}
        << QStringList{QStringLiteral("바꾸기 완료")};
    // The letters must be next to each other: "p-h-o-t-o" has them spread out, so it is not
    // changed.
    QTest::newRow("replaceButton takes only the stretch typed")
        << "replaceButton" << QVariantMap{{"replaceFindEdit", "photo"}, {"replaceWithEdit", "pic"}}
        << 1 << QStringList{"deep_photo", "p-h-o-t-o"} << QStringList{"deep_pic", "p-h-o-t-o"}
        << QStringList{QStringLiteral("바꾸기 완료")};
    // replaceWithEdit keeps its start text. The names stay as they were, and the message still
    // appears.
    QTest::newRow("replaceButton with an empty replacement changes nothing")
        << "replaceButton" << QVariantMap{{"replaceFindEdit", "b"}} << 1 << QStringList{"abcabc"}
        << QStringList{"abcabc"} << QStringList{QStringLiteral("바꾸기 완료")};
    // Delete digits
    QTest::newRow("deleteDigitsButton deletes digits")
        << "deleteDigitsButton" << QVariantMap{} << 1
        << QStringList{"file01.txt", "2023-05-01 사진.jpg"}
        << QStringList{"file.txt", "-- 사진.jpg"} << QStringList{deleted};
    // Insert text (insertTextEdit, insertAtDotCheck): no message
    QTest::newRow("insertFrontButton in front")
        << "insertFrontButton" << QVariantMap{{"insertTextEdit", "X"}} << 1
        << QStringList{"report.txt"} << QStringList{"Xreport.txt"} << none;
    // With insertAtDotCheck the text goes before the last dot; "abc" has no dot, so the text goes
    // in front instead.
    QTest::newRow("insertFrontButton before the dot")
        << "insertFrontButton" << QVariantMap{{"insertTextEdit", "X"}, {"insertAtDotCheck", true}}
        << 1 << QStringList{"report.txt", "abc"} << QStringList{"reportX.txt", "Xabc"} << none;
    // Without the check, the text goes after the whole name, extension included.
    QTest::newRow("insertEndButton at the end")
        << "insertEndButton" << QVariantMap{{"insertTextEdit", "X"}} << 1
        << QStringList{"report.txt"} << QStringList{"report.txtX"} << none;
    // "After the dot" puts the text right after the dot, at the start of the extension:
    // "report.Xtxt".
    QTest::newRow("insertEndButton after the dot")
        << "insertEndButton" << QVariantMap{{"insertTextEdit", "X"}, {"insertAtDotCheck", true}}
        << 1 << QStringList{"report.txt"} << QStringList{"report.Xtxt"} << none;
    // Each click inserts again, giving "XXabc". The free row stays empty through both clicks.
    QTest::newRow("insertFrontButton twice, free row untouched")
        << "insertFrontButton" << QVariantMap{{"insertTextEdit", "X"}} << 2
        << QStringList{"abc", ""} << QStringList{"XXabc", ""} << none;
    // Sequence numbers (numberStartEdit start, digitsCombo digits, numberPrefixEdit prefix,
    // numberSuffixEdit suffix, numberAtDotCheck)
    QTest::newRow("numberFrontButton numbers in front")
        << "numberFrontButton" << QVariantMap{{"numberPrefixEdit", "A"}} << 1
        << QStringList{"report.txt", "", "notes"} << QStringList{"A001report.txt", "", "A002notes"}
        << none;
    // The number block is placed as the insert rows place their text: before the dot, or in front
    // when there is no dot ("notes" gets "A002notes").
    QTest::newRow("numberFrontButton before the dot")
        << "numberFrontButton" << QVariantMap{{"numberPrefixEdit", "A"}, {"numberAtDotCheck", true}}
        << 1 << QStringList{"report.txt", "notes"} << QStringList{"reportA001.txt", "A002notes"}
        << none;
    // The block is prefix, zero-padded number, then suffix: "A" + "001" + "_" is added after
    // "report.txt".
    QTest::newRow("numberEndButton at the end with a suffix")
        << "numberEndButton" << QVariantMap{{"numberPrefixEdit", "A"}, {"numberSuffixEdit", "_"}}
        << 1 << QStringList{"report.txt"} << QStringList{"report.txtA001_"} << none;
    // "notes" has no dot, so the block goes at its end: "notesA002".
    QTest::newRow("numberEndButton after the dot")
        << "numberEndButton" << QVariantMap{{"numberPrefixEdit", "A"}, {"numberAtDotCheck", true}}
        << 1 << QStringList{"report.txt", "notes"} << QStringList{"report.A001txt", "notesA002"}
        << none;
    // "00" sets a two-digit minimum width that is never cut: 998, 999 and then 1000, four digits.
    QTest::newRow("numberFrontButton start and width from the panel")
        << "numberFrontButton" << QVariantMap{{"numberStartEdit", "998"}, {"digitsCombo", "00"}}
        << 1 << QStringList{"a", "b", "c"} << QStringList{"998a", "999b", "1000c"} << none;
    // A start written with "$" is read as hexadecimal: $1F is 31, and with width "0" it is written
    // as "31".
    QTest::newRow("numberFrontButton hexadecimal start")
        << "numberFrontButton" << QVariantMap{{"numberStartEdit", "$1F"}, {"digitsCombo", "0"}} << 1
        << QStringList{"a"} << QStringList{"31a"} << none;
    // The second click numbers again from the start value, so a second "001" goes in front of the
    // first: "001001abc".
    QTest::newRow("numberFrontButton twice adds two blocks")
        << "numberFrontButton" << QVariantMap{} << 2 << QStringList{"abc"}
        << QStringList{"001001abc"} << none;
  }

  // Every row is set up the same way: fill the list, set the panel controls, click, then check the
  // names, the boxes and the button's enabled state.
  void buttons() {
    QFETCH(QString, button);
    QFETCH(QVariantMap, settings);
    QFETCH(int, presses);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, messages);
    FileList& list = window_->grid->List();
    // Every row gets a file first; a free row is one whose name was typed away afterwards.
    for (const QString& name : before) list.AddFile("/d/" + name.toStdString() + "placeholder");
    // AddFile makes each row in use, and the new-name column is then overwritten row by row (rows
    // are 1-based). So the placeholder path never matters, and an empty entry leaves a free row.
    for (int row = 1; row <= before.size(); ++row)
      list.SetCells(NewNameColumn, row, before[row - 1].toStdString());
    // The list was edited directly rather than through the grid, so the grid is told of the change
    // before any button reads it.
    window_->grid->ListChanged();
    // Set finds each control by object name and fails the test on a name that is not a line edit,
    // check box or combo box.
    for (auto it = settings.begin(); it != settings.end(); ++it) Set(it.key(), it.value());
    auto* clicked = window_->findChild<QPushButton*>(button);
    QVERIFY(clicked);

    // whileShown runs for each recorded box; here it notes whether the clicked button is enabled
    // while that box is up.
    BoxRecorder boxes;
    QList<bool> enabledWhileShown;
    boxes.whileShown = [&](const Box&) { enabledWhileShown << clicked->isEnabled(); };
    for (int i = 0; i < presses; ++i) QTest::mouseClick(clicked, Qt::LeftButton);

    // NewNames can return more rows than were set up, so only the first after.size() names are
    // compared.
    QCOMPARE(NewNames(list).mid(0, after.size()), after);
    QCOMPARE(boxes.Texts(), messages);
    for (const Box& box : boxes.boxes) QCOMPARE(box.kind, BoxKind::Message);
    // There is one true for each expected message: the button is enabled again before its box
    // appears.
    QCOMPARE(enabledWhileShown, QList<bool>(messages.size(), true));
    QVERIFY(clicked->isEnabled());
  }

  // Each listed button is disabled while its handler runs; this checks that the focus still ends
  // up, and stays, on that button.
  void aButtonKeepsTheFocusThroughItsSweep() {
    window_->grid->List().AddFile("/nonexistent/a1");
    window_->grid->ListChanged();
    // Window activation is needed for QApplication::focusWidget to report the focused button.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // The buttons that are disabled while they run.
    for (QPushButton* button :
         {varnel::test::PanelButton(*window_, "deleteButton"), window_->applyButton,
          varnel::test::PanelButton(*window_, "replaceButton"),
          varnel::test::PanelButton(*window_, "deleteDigitsButton")}) {
      button->setFocus();
      BoxRecorder boxes;
      QWidget* focusWhileShown = nullptr;
      boxes.whileShown = [&](const Box&) { focusWhileShown = QApplication::focusWidget(); };
      // Space activates a focused push button, as a keyboard user would press it.
      QTest::keyClick(button, Qt::Key_Space);
      QCOMPARE(boxes.boxes.size(), std::size_t(1));
      QCOMPARE(focusWhileShown, button);
      // The focus is on the button both while the box shows and after it closes.
      QCOMPARE(QApplication::focusWidget(), button);
    }
  }

  // Clear leaves a single free row with every column empty, the status mark included, and shows no
  // box.
  void clearEmptiesTheList() {
    FileList& list = window_->grid->List();
    for (const char* path : {"/d/a", "/d/b", "/d/c"}) list.AddFile(path);
    // A status mark is set so that the check below covers the status column too.
    list.SetCells(StatusColumn, 1, "X");
    window_->grid->ListChanged();
    BoxRecorder boxes;
    QTest::mouseClick(window_->clearListButton, Qt::LeftButton);
    // The list counts one more row than the grid's model (2 against 1) for the one free row.
    QCOMPARE(list.RowCount(), 2);
    for (int column = 0; column < kColumnCount; ++column)
      QCOMPARE(list.Cells(column, 1), std::string());
    QCOMPARE(window_->grid->model()->rowCount(), 1);
    QVERIFY(boxes.boxes.empty());
  }

  // Revert restores the intake names only on rows in use; a row whose name was typed away stays
  // empty.
  void revertBringsBackTheIntakeNames() {
    FileList& list = window_->grid->List();
    for (const char* path : {"/d/a.txt", "/d/b.txt", "/d/c.txt"}) list.AddFile(path);
    window_->grid->ListChanged();
    BoxRecorder boxes;
    window_->insertTextEdit->setText("X");
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertFrontButton"), Qt::LeftButton);
    list.SetCells(NewNameColumn, 2, "");  // a name typed away: its row is out of every operation
    QTest::mouseClick(varnel::test::PanelButton(*window_, "revertButton"), Qt::LeftButton);
    QCOMPARE(NewNames(list), (QStringList{"a.txt", "", "c.txt"}));
    QVERIFY(boxes.boxes.empty());
  }

  // new_b.txt already exists on disk, so renaming b.txt to it must fail: that row is marked "X"
  // while a.txt and c.txt are renamed.
  void applyRenamesOnDiskAndMarksFailures() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt", "new_b.txt"})
      QVERIFY(WriteFile(dir.filePath(name)));
    FileList& list = window_->grid->List();
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
      list.AddFile(dir.filePath(name).toStdString());
    window_->grid->ListChanged();
    window_->insertTextEdit->setText("new_");
    // Inserting "new_" in front makes the new names new_a.txt, new_b.txt and new_c.txt.
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertFrontButton"), Qt::LeftButton);

    BoxRecorder boxes;
    bool enabledWhileShown = false;
    boxes.whileShown = [&](const Box&) { enabledWhileShown = window_->applyButton->isEnabled(); };
    window_->grid->SetCurrentRow(3);  // the apply starts by going back to row 1
    // Paints and row changes from the move to row 3 are handled here, before the watcher is
    // created. Otherwise a repaint while the button is still enabled could be recorded as true.
    QCoreApplication::processEvents();
    RepaintWatcher watcher(*window_->grid, *window_->applyButton);
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);

    // Sorted by name: b.txt is left where it was, the existing new_b.txt is untouched, and a and c
    // carry their new names.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"b.txt", "new_a.txt", "new_b.txt", "new_c.txt"}));
    // The status column marks only the failed row. The disk-name column holds the name each file
    // has on disk after the apply.
    const std::string status[] = {"", "X", ""};
    const std::string disk[] = {"new_a.txt", "b.txt", "new_c.txt"};
    for (int row = 1; row <= 3; ++row) {
      QCOMPARE(list.Cells(StatusColumn, row), status[row - 1]);
      QCOMPARE(list.Cells(DiskNameColumn, row), disk[row - 1]);
    }
    QCOMPARE(boxes.Texts(),
             QStringList{QStringLiteral("파일명 변경을 완료했습니다.\n3개 중 1개의 이름을 바꾸지 "
                                        "못했습니다. 해당 행에 X 표시가 있습니다.")});
    // The apply button is enabled again before its result box appears.
    QVERIFY(enabledWhileShown);
    // The current cell went to row 1 first and ended on the last row worked on, moving down
    // only; the grid was repainted while the button was disabled (at the screen's pace, not
    // once for every row).
    QVERIFY(!watcher.currentRows.isEmpty());
    // The moves start at row 1 and end at row 3, the last row worked on.
    QCOMPARE(watcher.currentRows.first(), 1);
    QCOMPARE(watcher.currentRows.last(), 3);
    // A sorted list means the current cell only ever moved down during the apply.
    QVERIFY(std::is_sorted(watcher.currentRows.begin(), watcher.currentRows.end()));
    QVERIFY(!watcher.enabled.isEmpty());
    // Every repaint during the apply happened while the apply button was disabled.
    QVERIFY(!watcher.enabled.contains(true));
    QCOMPARE(window_->grid->currentIndex().column(), int(NewNameColumn));
  }

  // In a folder of wine's C: drive, as on Windows: a name another file has and a name that
  // Windows would store without its trailing dot are refused and marked "X"; the Korean name
  // is given, UTF-16 on disk.
  void applyOnWindowsRefusesTakenAndTrailingDotNames() {
#ifndef _WIN32
    // Off Windows, a trailing dot is an ordinary name, so there is nothing to refuse.
    QSKIP("a trailing dot is a name like any other on Linux; Windows's refusals are its own");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"a.txt", "b.txt", "c.txt", "taken.txt"})
      QVERIFY(WriteFile(dir.filePath(name)));
    FileList& list = window_->grid->List();
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
      list.AddFile(QDir::toNativeSeparators(dir.filePath(name)).toStdString());
    // Row 1 asks for a name that another file already has.
    list.SetCells(NewNameColumn, 1, "taken.txt");
    // Row 2 asks for "b.", a name with a trailing dot.
    list.SetCells(NewNameColumn, 2, "b.");
    // Row 3 asks for a Korean name with a space, which is expected to be given.
    list.SetCells(NewNameColumn, 3, "사진 1.txt");
    window_->grid->ListChanged();

    BoxRecorder boxes;
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);

    // a.txt and b.txt keep their names, taken.txt is untouched, and c.txt now has the Korean name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"a.txt", "b.txt", "taken.txt", "사진 1.txt"}));
    const std::string status[] = {"X", "X", ""};
    const std::string disk[] = {"a.txt", "b.txt", "사진 1.txt"};
    for (int row = 1; row <= 3; ++row) {
      QCOMPARE(list.Cells(StatusColumn, row), status[row - 1]);
      QCOMPARE(list.Cells(DiskNameColumn, row), disk[row - 1]);
    }
    QCOMPARE(boxes.Texts(),
             QStringList{QStringLiteral("파일명 변경을 완료했습니다.\n3개 중 2개의 이름을 바꾸지 "
                                        "못했습니다. 해당 행에 X 표시가 있습니다.")});
  }

  // Without its journal a batch could not be undone after a crash: one box says so, and
  // nothing is renamed or marked.
  void applyWithoutAJournalRenamesNothing() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath("a.txt")));
    QVERIFY(WriteFile(dir.filePath("not-a-folder")));
    // The old value is kept so it can be put back after the click.
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    // Pointing the state folder at a regular file means nothing can be created beneath it, so the
    // journal cannot be written.
    qputenv("XDG_STATE_HOME", dir.filePath("not-a-folder").toUtf8());
    FileList& list = window_->grid->List();
    list.AddFile(dir.filePath("a.txt").toStdString());
    list.SetCells(NewNameColumn, 1, "b.txt");
    BoxRecorder boxes;
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    // This is restored before the checks, because a failing QCOMPARE returns from this function
    // and would otherwise leave the variable changed for later tests.
    qputenv("XDG_STATE_HOME", stateHome);
    // Exactly one box is shown. Only the start of its text is checked, since more follows the line
    // break.
    QCOMPARE(boxes.Texts().size(), 1);
    QVERIFY(boxes.Texts().first().startsWith(
        QStringLiteral("작업 기록을 쓸 수 없어 파일명을 바꾸지 않았습니다.\n")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"a.txt", "not-a-folder"}));
    QCOMPARE(list.Cells(StatusColumn, 1), std::string());
    // The disk name is unchanged and no status mark is set: nothing on disk was touched.
    QCOMPARE(list.Cells(DiskNameColumn, 1), std::string("a.txt"));
    // The button is usable again after the refusal.
    QVERIFY(window_->applyButton->isEnabled());
  }

  // On a list with no row in use, apply still shows a box, and the current cell is on row 1.
  void applyWithNoRowInUseStillReports() {
    BoxRecorder boxes;
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    QCOMPARE(
        boxes.Texts(),
        QStringList{QStringLiteral("바꾼 파일이 없습니다. 새 이름이 모두 지금 이름과 같습니다.")});
    QCOMPARE(window_->grid->currentIndex().row() + 1, 1);
  }

  // Closing with a pending new name asks nothing, hides the window and leaves the file as it was.
  void closingAsksNothingAndRenamesNothing() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath("a.txt")));
    FileList& list = window_->grid->List();
    list.AddFile(dir.filePath("a.txt").toStdString());
    list.SetCells(NewNameColumn, 1, "never.txt");
    BoxRecorder boxes;
    QVERIFY(window_->close());
    QVERIFY(!window_->isVisible());
    QVERIFY(boxes.boxes.empty());
    QVERIFY(QFile::exists(dir.filePath("a.txt")));
    QVERIFY(!QFile::exists(dir.filePath("never.txt")));
  }

 private:
  // Controls are tried by kind in turn: line edit text, then check box tick, then combo text.
  // QFAIL returns only from this helper; the failure is recorded and the test is reported failed.
  // setCurrentText on a non-editable combo selects the item with that text, so "00" picks the
  // two-digit item.
  void Set(const QString& name, const QVariant& value) {
    if (auto* edit = window_->findChild<QLineEdit*>(name))
      edit->setText(value.toString());
    else if (auto* box = window_->findChild<QCheckBox*>(name))
      box->setChecked(value.toBool());
    else if (auto* combo = window_->findChild<QComboBox*>(name))
      combo->setCurrentText(value.toString());
    else
      QFAIL(qPrintable("no control " + name));
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowHandlersTest)
#include "window_handlers_test.moc"
