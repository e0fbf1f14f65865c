// SPDX-License-Identifier: GPL-3.0-or-later
// Later starts of the program hand their paths to the open window: each start's paths become its
// last rows and the start ends; while an apply runs they wait for its end, and a start whose
// window closes before taking them opens its own.

#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "app/ApplyRunner.h"
#include "app/HandoffClient.h"
#include "app/HandoffName.h"
#include "app/StatusBar.h"
#include "app/WindowHandoff.h"
#include "window_test_support.h"

using namespace varnel;
using namespace varnel::test;

namespace {

constexpr int kStartTimeoutMs = 120000;  // ten programs at once under wine on a busy machine

// A start of the window program with one path.
std::unique_ptr<QProcess> StartWith(const QString& path) {
  auto process = std::make_unique<QProcess>();
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(QStringLiteral(VARNEL_WINDOW), {path});
  return process;
}

bool Ended(const QProcess& process) {
  return process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
}

}  // namespace

class WindowHandoffTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The name the tests serve and the starts look for is theirs alone, not the desktop's.
    QVERIFY(runtime_.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
  }

  // Each test function gets the window shown as at start, serving the name.
  void init() {
    window_ = ShownWindow();
    QVERIFY(window_);
    server_ = ServeHandedPaths(*window_, HandoffName());
  }

  void cleanup() {
    server_.reset();
    window_.reset();
  }

  // Ten starts at once, as a file manager makes for ten files selected: one window, ten rows.
  void tenStartsFillOneWindow() {
    std::vector<std::unique_ptr<QProcess>> starts;
    QStringList paths;
    for (int i = 0; i < 10; ++i) {
      paths << dir_.filePath(QStringLiteral("photo%1.jpg").arg(i));
      starts.push_back(StartWith(paths.back()));
    }
    for (const auto& start : starts) {
      QTRY_VERIFY_WITH_TIMEOUT(Ended(*start), kStartTimeoutMs);
      QCOMPARE(start->exitCode(), 0);
    }
    QStringList rows = DiskNames();
    rows.sort();
    QStringList expected;
    for (const QString& path : paths) expected << QFileInfo(path).fileName();
    QCOMPARE(rows, expected);
  }

  // A start while an apply runs: its path waits, the status bar says so, and it becomes the last
  // row once the apply has ended; only then does the start end.
  void aStartDuringAnApplyIsAddedAfterIt() {
    std::vector<std::string> files;
    for (const char* name : {"a", "b"}) {
      QFile file(dir_.filePath(QString::fromLatin1(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      files.push_back(QFile::encodeName(file.fileName()).toStdString());
    }
    window_->AddPaths(files);
    test::Named<FileGrid>(*window_, "grid")->List().SetCells(NewNameColumn, 1, "a2");
    test::Named<FileGrid>(*window_, "grid")->Repaint();
    std::unique_ptr<QProcess> start;
    QString status;
    QStringList rowsMeanwhile;
    bool startWaited = false;
    SetApplyRowHook([&](int) {
      if (start) return;
      QMetaObject::invokeMethod(
          window_.get(),
          [&] {
            start = StartWith(dir_.filePath(QStringLiteral("late.jpg")));
            QTRY_COMPARE_WITH_TIMEOUT(server_->WaitingPaths(), 1, kStartTimeoutMs);
            status = test::Named<StatusBar>(*window_, "statusBar")->PanelText(1);
            rowsMeanwhile = DiskNames();
            startWaited = start->state() == QProcess::Running;
          },
          Qt::BlockingQueuedConnection);
    });
    BoxRecorder boxes;
    QTest::mouseClick(test::Named<QPushButton>(*window_, "applyButton"), Qt::LeftButton);
    SetApplyRowHook({});
    QVERIFY(start);
    QVERIFY2(status.endsWith(QStringLiteral("끝나면 파일 1개를 추가합니다")), qPrintable(status));
    QCOMPARE(rowsMeanwhile, (QStringList{"a", "b"}));
    QVERIFY(startWaited);
    QTRY_VERIFY_WITH_TIMEOUT(Ended(*start), kStartTimeoutMs);
    QCOMPARE(start->exitCode(), 0);
    QCOMPARE(DiskNames(), (QStringList{"a2", "b", "late.jpg"}));
  }

  // The window closes while a start waits for it: the start opens a window of its own, which
  // then serves the name.
  void aStartWhoseWindowClosesOpensItsOwn() {
#ifdef _WIN32
    QSKIP("varnel.exe draws only on a display, and wine here has none");
#endif
    server_->Hold();
    const std::unique_ptr<QProcess> start = StartWith(dir_.filePath(QStringLiteral("x.jpg")));
    QTRY_COMPARE_WITH_TIMEOUT(server_->WaitingPaths(), 1, kStartTimeoutMs);
    server_.reset();
    QTRY_VERIFY_WITH_TIMEOUT(
        HandPathsToOpenWindow(HandoffName(), {"/y.jpg"}).outcome == Handoff::Outcome::Handed,
        kStartTimeoutMs);
    QCOMPARE(start->state(), QProcess::Running);
    start->kill();
    start->waitForFinished();
    QVERIFY(DiskNames().isEmpty());
  }

 private:
  QStringList DiskNames() const {
    QStringList names;
    const FileList& list = test::Named<FileGrid>(*window_, "grid")->List();
    for (int row = 1; row < list.RowCount(); ++row)
      if (!list.Cells(DiskNameColumn, row).empty())
        names << QString::fromStdString(std::string(list.Cells(DiskNameColumn, row)));
    return names;
  }

  QTemporaryDir runtime_;
  QTemporaryDir dir_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<HandoffServer> server_;
};

VARNEL_WINDOW_TEST_MAIN(WindowHandoffTest)
#include "window_handoff_test.moc"
