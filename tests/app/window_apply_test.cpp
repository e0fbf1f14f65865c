// The window's apply runs beside the window: it can be cancelled, the controls that could change
// the list are locked meanwhile, and what it leaves behind agrees with the disk row for row.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "app/ApplyRunner.h"
#include "app/StatusBar.h"
#include "window_test_support.h"

using namespace varnel;
using namespace varnel::test;

namespace {

constexpr int kFiles = 3000;
constexpr int kCancelAtRow = 1500;

// Holds the apply's thread as a row's rename begins, until the test lets it go on.
class RowGate {
 public:
  explicit RowGate(int row) {
    SetApplyRowHook([this, row](int current) {
      if (current != row) return;
      reached = true;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!released && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  ~RowGate() { SetApplyRowHook({}); }
  RowGate(const RowGate&) = delete;
  RowGate& operator=(const RowGate&) = delete;

  // Runs check on the window's thread once the gate holds the apply, then lets it go on.
  void WhenReached(std::function<void()> check) {
    auto* poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [this, poll, check] {
      if (!reached) return;
      poll->deleteLater();
      poll->stop();
      check();
      released = true;
    });
    poll->start();
  }

  std::atomic<bool> reached{false};
  std::atomic<bool> released{false};
};

// The pixels of a control drawn in red, as the caption of an Apply that can be pressed.
int RedPixels(QWidget& control) {
  const QImage image = control.grab().toImage();
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor color = image.pixelColor(x, y);
      red += color.red() > 180 && color.green() < 80 && color.blue() < 80 ? 1 : 0;
    }
  return red;
}

QString Name(int i) { return QStringLiteral("f%1.txt").arg(i, 4, 10, QLatin1Char('0')); }

}  // namespace

class WindowApplyTest : public WindowTest {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(state_.isValid());
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
  }

  // Escape stops the apply after the rename in progress; the rows done stay done, the rest keep
  // their names, and the next apply finishes the batch. The status panel says "Stopping…"
  // at once, while the rename in progress is still held.
  void cancelThenApplyAgain() {
    AddFiles();
    BoxRecorder boxes;
    {
      RowGate gate(kCancelAtRow);
      gate.WhenReached([this] {
        QTest::keyClick(window_->deleteFindEdit, Qt::Key_Escape);
        QCOMPARE(window_->statusBar->PanelText(1), QStringLiteral("멈추는 중…"));
      });
      QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    }
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral(
                                "파일명 변경을 취소했습니다.\n파일 3,000개 중 1,500개가 새 "
                                "이름으로 바뀌었습니다. 다시 적용하면 나머지를 바꿉니다.")});
    QCOMPARE(Renamed(), kCancelAtRow);
    QCOMPARE(window_->grid->currentIndex().row() + 1, kCancelAtRow);
    QVERIFY(varnel::test::PanelButton(*window_, "deleteButton")->isEnabled());
    QCOMPARE(window_->statusBar->PanelText(1).contains(QStringLiteral("바꿈")), false);

    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    QCOMPARE(boxes.Texts().last(), QStringLiteral("파일명 변경을 완료했습니다."));
    QCOMPARE(Renamed(), kFiles);
  }

  // While the apply runs, the panel's buttons, the grid's editing and Delete, and drops are
  // refused; the first status panel counts the renames.
  void controlsAreLockedWhileItRuns() {
    AddFiles();
    BoxRecorder boxes;
    RowGate gate(kCancelAtRow);
    gate.WhenReached([this] {
      for (QPushButton* button : window_->panel->findChildren<QPushButton*>())
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
      QCOMPARE(window_->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
      window_->grid->setFocus();
      QTest::keyClick(window_->grid, Qt::Key_Delete);
      QCOMPARE(window_->grid->List().RowCount(), kFiles + 1);
      std::unique_ptr<QMimeData> drop(UriList("file:///tmp/dropped\r\n"));
      QVERIFY(!DropAt(*window_, QPoint(100, 100), *drop));
      QTRY_COMPARE(window_->statusBar->PanelText(1),
                   QStringLiteral("3,000개 중 1,499개 바꿈 (Esc: 취소)"));
    });
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("파일명 변경을 완료했습니다.")});
    QCOMPARE(Renamed(), kFiles);
    QVERIFY(varnel::test::PanelButton(*window_, "deleteButton")->isEnabled());
    QCOMPARE(window_->grid->editTriggers() & QAbstractItemView::EditKeyPressed,
             QAbstractItemView::EditKeyPressed);
  }

  // Escape early in a cycle of names (each file taking the next one's name): the cycle is taken
  // back, and the box says that every file has its old name.
  void cancelledCycleLeavesEveryOldName() {
    QDir(dir_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(dir_.path()));
    std::vector<std::string> paths;
    for (int i = 1; i <= 10; ++i) paths.push_back(MakeFile(QStringLiteral("a%1").arg(i)));
    window_->AddPaths(paths);
    for (int row = 1; row <= 10; ++row)
      window_->grid->List().SetCells(NewNameColumn, row, "a" + std::to_string(row % 10 + 1));
    window_->grid->ListChanged();
    BoxRecorder boxes;
    // Escape on the window's thread as the third rename begins (the first call is the plan's).
    int begun = 0;
    SetApplyRowHook([&](int) {
      if (++begun == 4)
        QMetaObject::invokeMethod(
            window_.get(), [this] { QTest::keyClick(window_->deleteFindEdit, Qt::Key_Escape); },
            Qt::BlockingQueuedConnection);
    });
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    SetApplyRowHook({});
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("파일명 변경을 취소했습니다.\n"
                                                       "모든 파일이 원래 이름 그대로입니다.")});
    for (int row = 1; row <= 10; ++row)
      QCOMPARE(window_->grid->List().Cells(DiskNameColumn, row), "a" + std::to_string(row));
  }

  // The box after an apply counts the rows whose names changed: a row whose new name is its
  // current name is no rename, and says nothing when its file is gone.
  void theApplyBoxCountsTheNamesThatChanged() {
    struct Case {
      const char* what;
      std::vector<std::pair<const char*, const char*>> rows;  // file, new name; "" keeps it
      QString box;
      QString status;  // the status panel after it
    };
    const QString marked =
        QStringLiteral("의 이름을 바꾸지 못했습니다. 해당 행에 X 표시가 있습니다.");
    const Case cases[] = {
        // No name changed.
        {"nothing to rename",
         {{"a", ""}, {"b", ""}},
         QStringLiteral("바꾼 파일이 없습니다. 새 이름이 모두 지금 이름과 같습니다."),
         {}},
        {"the only changed name failed",
         {{"a", "taken"}, {"b", ""}},
         QStringLiteral("파일명을 바꾸지 못했습니다.\n1개 중 1개") + marked,
         QStringLiteral("1개 중 1개 이름 바꾸기 실패 (X)")},
        // Some went.
        {"unchanged rows are no renames",
         {{"a", "taken"}, {"b", "b2"}, {"c", ""}, {"gone", ""}},
         QStringLiteral("파일명 변경을 완료했습니다.\n2개 중 1개") + marked,
         QStringLiteral("2개 중 1개 이름 바꾸기 실패 (X)")},
        {"every changed name went",
         {{"a", "a2"}, {"b", ""}},
         QStringLiteral("파일명 변경을 완료했습니다."),
         {}},
    };
    for (const Case& c : cases) {
      window_ = ShownWindow();
      QDir(dir_.path()).removeRecursively();
      QVERIFY(QDir().mkpath(dir_.path()));
      MakeFile(QStringLiteral("taken"));
      std::vector<std::string> paths;
      for (const auto& [file, newName] : c.rows) paths.push_back(MakeFile(file));
      QFile::remove(dir_.filePath(QStringLiteral("gone")));  // moved away since it was added
      window_->AddPaths(paths);
      for (int row = 1; row <= static_cast<int>(c.rows.size()); ++row)
        if (*c.rows[row - 1].second)
          window_->grid->List().SetCells(NewNameColumn, row, c.rows[row - 1].second);
      window_->grid->ListChanged();
      BoxRecorder boxes;
      QTest::mouseClick(window_->applyButton, Qt::LeftButton);
      QVERIFY2(boxes.Texts() == QStringList{c.box}, qPrintable(boxes.Texts().join('|')));
      if (!c.status.isEmpty()) QCOMPARE(window_->statusBar->PanelText(1), c.status);
    }
  }

  // Rows whose names stay are neither renamed nor counted: the count never passes its total.
  void theProgressCountsOnlyTheRenames() {
    AddFiles();
    FileList& list = window_->grid->List();
    for (int row = 1; row <= 2000; ++row)
      list.SetCells(NewNameColumn, row, std::string(list.Cells(DiskNameColumn, row)));
    window_->grid->ListChanged();
    BoxRecorder boxes;
    RowGate gate(2500);
    gate.WhenReached([this] {
      QTRY_COMPARE(window_->statusBar->PanelText(1),
                   QStringLiteral("1,000개 중 499개 바꿈 (Esc: 취소)"));
    });
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("파일명 변경을 완료했습니다.")});
  }

  // While the apply runs, Apply looks disabled, not red, and the keyboard focus is in no field
  // where keys would land; after it, the focus is on Apply again.
  void applyLooksDisabledAndTheFocusStaysOutOfTheFields() {
    AddFiles();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->applyButton->setFocus();
    QVERIFY(RedPixels(*window_->applyButton) > 0);
    BoxRecorder boxes;
    RowGate gate(kCancelAtRow);
    gate.WhenReached([this] {
      QVERIFY(!window_->applyButton->isEnabled());
      QCOMPARE(RedPixels(*window_->applyButton), 0);
      QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    });
    QTest::keyClick(window_->applyButton, Qt::Key_Space);
    QCOMPARE(boxes.Texts(), QStringList{QStringLiteral("파일명 변경을 완료했습니다.")});
    QCOMPARE(QApplication::focusWidget(), window_->applyButton);
  }

  // Closing the window cancels the apply, says so at once, and the window closes once it has
  // stopped.
  void closingCancelsThenCloses() {
    AddFiles();
    BoxRecorder boxes;
    RowGate gate(kCancelAtRow);
    gate.WhenReached([this] {
      QVERIFY(!window_->close());
      QCOMPARE(window_->statusBar->PanelText(1), QStringLiteral("멈추는 중…"));
    });
    QTest::mouseClick(window_->applyButton, Qt::LeftButton);
    QVERIFY(!window_->isVisible());
    QVERIFY(boxes.boxes.empty());
    QCOMPARE(Renamed(), kCancelAtRow);
  }

 private:
  // kFiles empty files in a folder of their own, each a row whose new name is "new_" + name.
  void AddFiles() {
    QVERIFY(dir_.isValid());
    QDir(dir_.path()).removeRecursively();
    QVERIFY(QDir().mkpath(dir_.path()));
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i) {
      QFile file(dir_.filePath(Name(i)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      paths.push_back(file.fileName().toStdString());
    }
    window_->AddPaths(paths);
    window_->insertTextEdit->setText(QStringLiteral("new_"));
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertFrontButton"), Qt::LeftButton);
  }

  // An empty file of that name in the test's folder; its path.
  std::string MakeFile(const QString& name) {
    QFile file(dir_.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
    return QFile::encodeName(file.fileName()).toStdString();
  }
  std::string MakeFile(const char* name) { return MakeFile(QString::fromUtf8(name)); }

  // How many rows got their new names, when the disk holds exactly the files the list says it
  // holds and no row is marked; -1 otherwise.
  int Renamed() const {
    const FileList& list = window_->grid->List();
    std::set<QString> expected;
    int renamed = 0;
    for (int row = 1; row < list.RowCount(); ++row) {
      const QString disk = QString::fromStdString(std::string(list.Cells(DiskNameColumn, row)));
      const QString intake = Name(row - 1);
      expected.insert(disk);
      if (disk == QStringLiteral("new_") + intake)
        ++renamed;
      else if (disk != intake || list.Cells(StatusColumn, row) != "")
        return -1;
    }
    const QStringList onDisk = QDir(dir_.path()).entryList(QDir::Files);
    if (std::set<QString>(onDisk.begin(), onDisk.end()) != expected) return -1;
    return renamed;
  }

  QTemporaryDir state_;
  QTemporaryDir dir_;
};

VARNEL_WINDOW_TEST_MAIN(WindowApplyTest)
#include "window_apply_test.moc"
