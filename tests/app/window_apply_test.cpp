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
    QCOMPARE(boxes.Texts().size(), 1);
    QVERIFY(boxes.Texts().first().startsWith(QStringLiteral("파일명 변경을 취소했습니다.")));
    QCOMPARE(Renamed(), kCancelAtRow);
    QCOMPARE(window_->grid->currentIndex().row() + 1, kCancelAtRow);
    QVERIFY(window_->deleteButton->isEnabled());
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
    QVERIFY(window_->deleteButton->isEnabled());
    QCOMPARE(window_->grid->editTriggers() & QAbstractItemView::EditKeyPressed,
             QAbstractItemView::EditKeyPressed);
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
    QTest::mouseClick(window_->insertFrontButton, Qt::LeftButton);
  }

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
