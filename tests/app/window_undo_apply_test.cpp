// The undo of an apply from the window, on real folders: Ctrl+Alt+Z and the caption bar's menu
// ask first with the number of files, rename them back and show their rows as after a revert;
// the history walks back; and at start the window offers to undo a batch that was interrupted.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "app/ApplyRunner.h"
#include "app/CaptionBar.h"
#include "app/Language.h"
#include "rename/Apply.h"
#include "rename/Journal.h"
#include "rename/JournalHistory.h"
#include "rename/Undo.h"
#include "window_test_support.h"

using namespace varnel;
using namespace varnel::test;

namespace {

using Files = std::map<QString, QString>;  // path under the folder: content; a folder ends in "/"

}  // namespace

class WindowUndoApplyTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(state_.isValid());
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
  }

  // A folder renamed with the file inside it, and two files: the undo takes every name back,
  // the folder first, and every row shows its name again, the row inside the folder with the
  // folder's path again.
  void ctrlAltZUndoesTheApplyAndShowsTheRows() {
    Make({{"d/", ""}, {"d/x", "X"}, {"p", "P"}, {"q", "Q"}});
    window_->AddPaths({Path("d/x"), Path("d"), Path("p"), Path("q")});
    window_->insertTextEdit->setText(QStringLiteral("new_"));
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertFrontButton"), Qt::LeftButton);
    BoxRecorder boxes;
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    QCOMPARE(OnDisk(),
             (Files{{"new_d/", ""}, {"new_d/new_x", "X"}, {"new_p", "P"}, {"new_q", "Q"}}));

    // No leaves everything as it is.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(boxes.boxes.back().kind, BoxKind::Question);
    QCOMPARE(boxes.Texts().last(),
             QStringLiteral("마지막 적용을 되돌릴까요?\n파일 4개의 이름을 원래대로 되돌립니다."));
    QCOMPARE(OnDisk().count(QStringLiteral("new_p")), 1u);

    boxes.answerYes = true;
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(boxes.Texts().last(), QStringLiteral("적용을 되돌렸습니다."));
    QCOMPARE(OnDisk(), (Files{{"d/", ""}, {"d/x", "X"}, {"p", "P"}, {"q", "Q"}}));
    const FileList& list = window_->grid->List();
    const QString folder = QDir(dir_.path()).absolutePath() + QLatin1Char('/');
    const QStringList expected[] = {
        {folder + "d/", "x"}, {folder, "d"}, {folder, "p"}, {folder, "q"}};
    for (int row = 1; row <= 4; ++row) {
      const QStringList& want = expected[row - 1];
      QCOMPARE(Cell(list, FolderColumn, row), want[0]);
      QCOMPARE(Cell(list, DiskNameColumn, row), want[1]);
      QCOMPARE(Cell(list, NewNameColumn, row), want[1]);
      QCOMPARE(Cell(list, StatusColumn, row), QString());
    }

    // The batch is undone: there is nothing further back to undo.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(boxes.Texts().last().startsWith(QStringLiteral("되돌릴 적용이 없습니다.\n")));
    QCOMPARE(OnDisk(), (Files{{"d/", ""}, {"d/x", "X"}, {"p", "P"}, {"q", "Q"}}));
  }

#ifndef _WIN32
  // A row given through a link to its folder: the journal names the folder the link reaches,
  // and the row still shows its name back, under the folder as it was given.
  void aRowGivenThroughALinkShowsItsNameBack() {
    Make({{"real/", ""}, {"real/a", "A"}});
    QVERIFY(QFile::link(QDir(dir_.path()).filePath(QStringLiteral("real")),
                        QDir(dir_.path()).filePath(QStringLiteral("link"))));
    window_->AddPaths({Path("link/a")});
    window_->insertTextEdit->setText(QStringLiteral("new_"));
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertFrontButton"), Qt::LeftButton);
    BoxRecorder boxes;
    boxes.answerYes = true;
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    const FileList& list = window_->grid->List();
    QCOMPARE(Cell(list, FolderColumn, 1), QDir(dir_.path()).absolutePath() + "/link/");
    QCOMPARE(Cell(list, DiskNameColumn, 1), QStringLiteral("a"));
    QCOMPARE(Cell(list, NewNameColumn, 1), QStringLiteral("a"));
    QCOMPARE(Cell(list, StatusColumn, 1), QString());
  }
#endif

  // The caption bar's menu holds the same command; a second undo goes one batch further back.
  void theCaptionBarsMenuWalksTheHistoryBack() {
    Make({{"a", "A"}});
    BoxRecorder boxes;
    boxes.answerYes = true;
    window_->AddPaths({Path("a")});
    for (const char* suffix : {"1", "2"}) {
      window_->insertTextEdit->setText(QString::fromLatin1(suffix));
      QTest::mouseClick(varnel::test::PanelButton(*window_, "insertEndButton"), Qt::LeftButton);
      QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    }
    QCOMPARE(OnDisk(), (Files{{"a12", "A"}}));
    QVERIFY(window_->captionBar->WindowMenu()->actions().contains(window_->undoApplyAction));
    window_->undoApplyAction->trigger();
    QCOMPARE(OnDisk(), (Files{{"a1", "A"}}));
    QCOMPARE(NewNames(window_->grid->List()), QStringList{"a1"});
    window_->undoApplyAction->trigger();
    QCOMPARE(OnDisk(), (Files{{"a", "A"}}));
    QCOMPARE(NewNames(window_->grid->List()), QStringList{"a"});
  }

  // Escape stops the undo as it stops the apply; the next undo takes the same batch and renames
  // back only what is left, asking for that many files.
  void escapeStopsTheUndoAndTheNextFinishesIt() {
    Make({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"f", "F"}});
    BoxRecorder boxes;
    boxes.answerYes = true;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) window_->AddPaths({Path(name)});
    window_->insertTextEdit->setText(QStringLiteral("1"));
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertEndButton"), Qt::LeftButton);
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);

    // Escape on the window's thread as the second rename back begins: it still goes.
    int begun = 0;
    SetApplyRowHook([&](int) {
      if (++begun == 3)
        QMetaObject::invokeMethod(
            window_.get(), [this] { QTest::keyClick(window_->deleteFindEdit, Qt::Key_Escape); },
            Qt::BlockingQueuedConnection);
    });
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    SetApplyRowHook({});
    QVERIFY(boxes.Texts().last().startsWith(QStringLiteral("되돌리기를 취소했습니다.")));
    const Files onDisk = OnDisk();
    QCOMPARE(std::count_if(onDisk.begin(), onDisk.end(),
                           [](const auto& file) { return file.first.size() == 1; }),
             2);
    QCOMPARE(NewNames(window_->grid->List()).filter(QRegularExpression("^.$")).size(), 2);

    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(boxes.Texts()[boxes.Texts().size() - 2],
             QStringLiteral("마지막 적용을 되돌릴까요?\n파일 4개의 이름을 원래대로 되돌립니다."));
    QCOMPARE(boxes.Texts().last(), QStringLiteral("적용을 되돌렸습니다."));
    QCOMPARE(OnDisk(),
             (Files{{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"f", "F"}}));
    QCOMPARE(NewNames(window_->grid->List()), (QStringList{"a", "b", "c", "d", "e", "f"}));
  }

  // With nothing to undo, the window says why in its own words, in its language: no journal, every
  // batch undone, or the newest journal unreadable, which it names.
  void nothingToUndoIsSaidInTheWindowsWords() {
    struct Case {
      const char* what;
      std::function<void(WindowUndoApplyTest&)> before;
      QString korean, english;  // %1: the damaged journal
    };
    const Case cases[] = {
        {"no journal", [](WindowUndoApplyTest&) {}, "되돌릴 적용이 없습니다.",
         "There is no apply to undo."},
        {"every batch undone", [](WindowUndoApplyTest& t) { t.ApplyAndUndo(); },
         "되돌릴 적용이 없습니다.\n적용한 파일명 변경을 모두 되돌렸습니다.",
         "There is no apply to undo.\nEvery apply has been undone."},
        {"the newest journal damaged",
         [](WindowUndoApplyTest& t) {
           t.ApplyAndUndo();
           QFile damaged(t.DamagedJournal());
           QVERIFY(damaged.open(QIODevice::WriteOnly));
           damaged.write("not a journal\n");
         },
         "작업 기록을 읽을 수 없어 되돌리지 않았습니다:\n%1",
         "Nothing was undone: this journal cannot be read:\n%1"},
    };
    for (const Case& c : cases) {
      window_ = ShownWindow();
      Make({{"a", "A"}});
      c.before(*this);
      BoxRecorder boxes;
      boxes.answerYes = true;
      window_->undoApplyAction->trigger();
      {
        const InLanguage english(Language::English);
        const std::unique_ptr<MainWindow> window = ShownWindow();
        window->undoApplyAction->trigger();
      }
      const QString journal = DamagedJournal();
      QCOMPARE(boxes.Texts(), (QStringList{QString(c.korean).replace("%1", journal),
                                           QString(c.english).replace("%1", journal)}));
    }
  }

  // At start the window offers to undo a batch left interrupted, in Korean and in English, and
  // brings every name back; after that it offers nothing. The batch is an apply stopped as a
  // crash would, or one whose undo was stopped so, which the offer takes on from where it left
  // each file.
  void startOffersToUndoAnInterruptedBatch() {
    struct Case {
      const char* title;
      Files before;
      std::vector<std::pair<const char*, const char*>> rows;  // a name and its new name
      long applyStopsAfter;                                   // renames; -1: never
      long undoStopsAfter;                                    // renames; -1: no undo
      Files interrupted;
      const char* offer;   // its counts of files, as "%2 of %3"
      const char* korean;  // the same in Korean
    };
    const Case cases[] = {
        {"an apply stopped after 3 of its 5 renames",
         {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}},
         {{"a", "a1"}, {"b", "b1"}, {"c", "c1"}, {"d", "d1"}, {"e", "e1"}},
         3,
         -1,
         {{"a1", "A"}, {"b1", "B"}, {"c1", "C"}, {"d", "D"}, {"e", "E"}},
         "3 of 5",
         "파일 5개 중 3개의 이름이 바뀌었습니다."},
        {"a swap whose undo was stopped with a file at its temporary name",
         {{"a", "A"}, {"b", "B"}},
         {{"a", "b"}, {"b", "a"}},
         -1,
         1,
         {{".varnel-tmp-1", "A"}, {"a", "B"}},
         "2 of 2",
         "파일 2개 중 2개의 이름이 바뀌었습니다."},
    };
    for (const Case& c : cases) {
      qInfo("%s", c.title);
      Make(c.before);
      FileList batch;
      for (const auto& [name, newName] : c.rows)
        batch.SetCells(NewNameColumn, batch.AddFile(Path(name)), newName);
      ApplySettings settings;
      settings.journal = true;
      settings.stopAfterRenames = c.applyStopsAfter;
      QCOMPARE(ApplyNewNames(batch, settings).stopped, c.applyStopsAfter >= 0);
      if (c.undoStopsAfter >= 0) {
        UndoBatch undo = UndoOf(NewestToUndo(DefaultJournalFolder()));
        ApplySettings stopped = undo.Settings();
        stopped.journal = true;
        stopped.stopAfterRenames = c.undoStopsAfter;
        QVERIFY(ApplyNewNames(undo.list, stopped).stopped);
      }
      QCOMPARE(OnDisk(), c.interrupted);

      BoxRecorder boxes;
      {
        UseLanguage(Language::English);
        const std::unique_ptr<MainWindow> english = ShownWindow();
        english->OfferUndoOfInterruptedApply();
        UseLanguage(Language::Korean);
      }
      QCOMPARE(boxes.Texts().size(), 1);
      QVERIFY2(QRegularExpression(QStringLiteral("^Renaming was interrupted on .+: %1 files have "
                                                 "new names\\. Undo\\?$")
                                      .arg(QString::fromLatin1(c.offer)))
                   .match(boxes.Texts().first())
                   .hasMatch(),
               qPrintable(boxes.Texts().first()));
      QCOMPARE(OnDisk(), c.interrupted);  // left as it was

      boxes.answerYes = true;
      window_->OfferUndoOfInterruptedApply();
      QVERIFY(boxes.Texts()[1].contains(QString::fromUtf8(c.korean)));
      QCOMPARE(boxes.Texts().last(), QStringLiteral("적용을 되돌렸습니다."));
      QCOMPARE(OnDisk(), c.before);

      const qsizetype shown = boxes.boxes.size();
      window_->OfferUndoOfInterruptedApply();
      QCOMPARE(boxes.boxes.size(), shown);
    }
  }

 private:
  // Renames a to a1 and back.
  void ApplyAndUndo() {
    BoxRecorder boxes;
    boxes.answerYes = true;
    window_->AddPaths({Path("a")});
    window_->insertTextEdit->setText(QStringLiteral("1"));
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertEndButton"), Qt::LeftButton);
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    window_->undoApplyAction->trigger();
    QCOMPARE(boxes.Texts().last(), QStringLiteral("적용을 되돌렸습니다."));
  }

  // A journal that sorts after every journal the program writes.
  QString DamagedJournal() const {
    return QString::fromStdString(DefaultJournalFolder()) + QStringLiteral("/~.journal");
  }

  std::string Path(const QString& name) const {
    return QFile::encodeName(QDir(dir_.path()).absoluteFilePath(name)).toStdString();
  }
  std::string Path(const char* name) const { return Path(QString::fromUtf8(name)); }

  // Makes files in an empty folder, with no journal yet.
  void Make(const Files& files) {
    QDir(state_.path()).removeRecursively();
    QDir(dir_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(dir_.path()));
    for (const auto& [name, content] : files) {
      if (name.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir(dir_.path()).mkpath(name));
        continue;
      }
      QFile file(QDir(dir_.path()).filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content.toUtf8());
    }
  }

  // Everything in the folder, at any depth.
  Files OnDisk() const {
    Files files;
    const QDir root(dir_.path());
    for (const QString& name :
         root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
      const QFileInfo info(root.filePath(name));
      if (!info.isDir()) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly)) files[name] = QString::fromUtf8(file.readAll());
        continue;
      }
      files[name + QLatin1Char('/')] = QString();
      for (const QString& inner : QDir(info.filePath()).entryList(QDir::Files | QDir::Hidden)) {
        QFile file(QDir(info.filePath()).filePath(inner));
        if (file.open(QIODevice::ReadOnly))
          files[name + QLatin1Char('/') + inner] = QString::fromUtf8(file.readAll());
      }
    }
    return files;
  }

  static QString Cell(const FileList& list, int column, int row) {
    return QString::fromStdString(std::string(list.Cells(column, row)));
  }

  QTemporaryDir state_;
  QTemporaryDir dir_;
};

VARNEL_WINDOW_TEST_MAIN(WindowUndoApplyTest)
#include "window_undo_apply_test.moc"
