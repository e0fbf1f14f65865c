// SPDX-License-Identifier: GPL-3.0-or-later
// Times the window on a drop of many files (100,000 unless given: bench_window_drop [files]):
// from the drop event to the rows taken into the grid, then one panel operation of each kind and
// a sort over them, with the peak memory after each; then, up to 100,000 files, one name edited
// in place and the apply of as many real files. Every change of the list checks which names
// would fail, and first stops the check under way: how long the window waits for that is shown
// for each change, and for changes that come at twenty points through a check. After each
// change, the bytes its undo step holds; then undo and redo of the sorts, a sweep and the clear,
// each shown like any change.
// Runs on the offscreen platform unless another is chosen.

#include <QAbstractItemModel>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "app/Application.h"
#include "app/DropIntake.h"
#include "app/FileGrid.h"
#include "app/FileListModel.h"
#include "app/MainWindow.h"
#include "app/MessageBoxes.h"
#include "app/NameChecker.h"

namespace {

constexpr int kApplyLimit = 100000;  // beyond it the apply alone would take minutes

// A drop's data as the window system hands it over: the bytes of the URI list, fetched when
// asked for. QMimeData::setData would parse every URL into a QUrl first, which no real drop
// does and which would weigh more than the whole list of rows.
class WindowSystemDropData : public QMimeData {
 public:
  explicit WindowSystemDropData(QByteArray uriList) : uriList_(std::move(uriList)) {}
  QStringList formats() const override { return {QString::fromLatin1(varnel::kUriListType)}; }

 protected:
  QVariant retrieveData(const QString& format, QMetaType) const override {
    return format == QLatin1String(varnel::kUriListType) ? QVariant(uriList_) : QVariant();
  }

 private:
  QByteArray uriList_;
};

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// Processor time of the calling thread so far, in ms: on a busy machine it tells what a change
// itself costs, beside the wall time the user waits.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The memory the window's undo history holds, in MB.
double HistoryMb(const varnel::MainWindow& window) {
  return static_cast<const varnel::FileListModel*>(
             window.findChild<varnel::FileGrid*>("grid")->model())
             ->history()
             .BytesHeld() /
         1e6;
}

// The most memory the process has held so far, in MB.
double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024.0 / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int kFiles = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The apply journals, like every apply of the window: into a folder of its own.
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
  varnel::Application app(argc, argv);
  varnel::SetBoxHook([](const varnel::Box&) {});  // the completion messages would wait for OK
  varnel::MainWindow window;
  window.show();
  QApplication::processEvents();
  int checksShown = 0;
  QObject::connect(window.findChild<varnel::NameChecker*>(), &varnel::NameChecker::checked,
                   [&checksShown] { ++checksShown; });
  // From the start of a change to the moment it may write, the check under way stopped.
  QElapsedTimer timer;
  double settleMs = 0;
  QObject::connect(window.findChild<varnel::FileGrid*>("grid"),
                   &varnel::FileGrid::listAboutToChange,
                   [&settleMs, &timer] { settleMs = Ms(timer); });

  QByteArray uriList;
  for (int i = 0; i < kFiles; ++i)
    uriList += "file:///home/mina/%EC%82%AC%EC%A7%84/IMG_" + QByteArray::number(i) + ".JPG\r\n";
  {
    // The window system lets the drop's data go once the drop is handled.
    const WindowSystemDropData data(std::move(uriList));
    std::printf("URI list of %d files made, peak %.0f MB\n", kFiles, PeakMb());
    timer.start();
    QDragEnterEvent enter(QPoint(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QApplication::processEvents();
  }
  std::printf("drop of %d files, shown: %.1f ms (%d rows), peak %.0f MB, undo history %.1f MB\n",
              kFiles, Ms(timer), window.findChild<varnel::FileGrid*>("grid")->List().RowCount() - 1,
              PeakMb(), HistoryMb(window));

  window.findChild<QLineEdit*>("deleteFindEdit")->setText(QStringLiteral("IMG_"));
  window.findChild<QLineEdit*>("insertTextEdit")->setText(QStringLiteral("제주_"));
  const std::pair<const char*, const char*> operations[] = {
      {"deleteButton", "delete matched"},
      {"insertFrontButton", "insert in front"},
      {"numberFrontButton", "number in front"},
      {"deleteDigitsButton", "delete digits"},
      {"revertButton", "revert"}};
  for (const auto& [button, what] : operations) {
    const QString name = QString::fromLatin1(button) + QLatin1Char(' ') + QLatin1String(what);
    timer.restart();
    window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    QApplication::processEvents();
    // The names' bytes grow where an operation writes names a check may still read.
    std::printf(
        "%s over %d rows, shown: %.1f ms (check let go in %.1f ms), peak %.0f MB, names "
        "%.0f MB, undo history %.1f MB\n",
        qPrintable(name), kFiles, Ms(timer), settleMs, PeakMb(),
        window.findChild<varnel::FileGrid*>("grid")->List().NameBytesHeld() / 1e6,
        HistoryMb(window));
  }
  int checksBeforeSort = 0;
  for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
    checksBeforeSort = checksShown;
    timer.restart();
    window.findChild<varnel::FileGrid*>("grid")->model()->sort(varnel::NewNameColumn, order);
    QApplication::processEvents();
    std::printf(
        "sort by name (%s) over %d rows, shown: %.1f ms (check let go in %.1f ms), peak "
        "%.0f MB, undo history %.1f MB\n",
        order == Qt::AscendingOrder ? "ascending" : "descending", kFiles, Ms(timer), settleMs,
        PeakMb(), HistoryMb(window));
  }
  // Every change above came while the check of an earlier one ran: the red rows of the list as
  // it is last follow its check, and the checks it outran as far as they went.
  while (checksShown == checksBeforeSort)
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double checkMs = Ms(timer);
  std::printf("  the sorted list's check shown: %.1f ms after the sort, peak %.0f MB\n", checkMs,
              PeakMb());

  // Back over both sorts and the revert, then forward again: the sweep's step holds the names
  // it replaced, a sort's its order.
  const auto turn = [&](const char* what, bool (varnel::FileGrid::*turn)()) {
    timer.restart();
    const double cpuMs = ThreadCpuMs();
    const bool turned = (window.findChild<varnel::FileGrid*>("grid")->*turn)();
    QApplication::processEvents();
    std::printf(
        "%s over %d rows%s, shown: %.1f ms (window's thread: %.1f ms of CPU; check let "
        "go in %.1f ms), peak %.0f MB, undo history %.1f MB\n",
        what, kFiles, turned ? "" : " (nothing to turn)", Ms(timer), ThreadCpuMs() - cpuMs,
        settleMs, PeakMb(), HistoryMb(window));
  };
  for (const char* what :
       {"undo of the ascending sort", "undo of the descending sort", "undo of the revert"})
    turn(what, &varnel::FileGrid::Undo);
  for (const char* what :
       {"redo of the revert", "redo of the descending sort", "redo of the ascending sort"})
    turn(what, &varnel::FileGrid::Redo);

  // A name edited at twenty points through the check of the edit before: the event loop stands
  // still while the check under way is stopped and waited for.
  QAbstractItemModel& model = *window.findChild<varnel::FileGrid*>("grid")->model();
  const QModelIndex first = model.index(0, varnel::NewNameColumn);
  double longestSettleMs = 0;
  for (int step = 0; step <= 20; ++step) {
    model.setData(first, QStringLiteral("a%1.JPG").arg(step));
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(checkMs * step / 20));
    timer.restart();
    model.setData(first, QStringLiteral("b%1.JPG").arg(step));
    longestSettleMs = std::max(longestSettleMs, settleMs);
    QApplication::processEvents();
  }
  std::printf("  the longest wait for a check to stop, of 21 edits through one: %.1f ms\n",
              longestSettleMs);
  timer.restart();
  window.ClearList();
  QApplication::processEvents();
  std::printf("clearListButton clear of %d rows, shown: %.1f ms, undo history %.1f MB\n", kFiles,
              Ms(timer), HistoryMb(window));
  turn("undo of the clear", &varnel::FileGrid::Undo);
  turn("redo of the clear", &varnel::FileGrid::Redo);
  if (kFiles > kApplyLimit) return 0;

  // The apply through its button on real files: the current cell goes to every row, the
  // grid repaints at the screen's pace, and every file is renamed.
  QTemporaryDir folder;
  varnel::FileList& list = window.findChild<varnel::FileGrid*>("grid")->List();
  for (int i = 0; i < kFiles; ++i) {
    const QString path = folder.filePath("IMG_" + QString::number(i) + ".JPG");
    QFile(path).open(QIODevice::WriteOnly);
    list.AddFile(QFile::encodeName(path).toStdString());
  }
  window.findChild<varnel::FileGrid*>("grid")->Repaint();
  window.findChild<QPushButton*>(QStringLiteral("insertFrontButton"))->click();

  // After typing a name the user waits for the edit stored and shown; the check of which names
  // would fail runs on, and its red rows and count come when it is done.
  bool checked = false;
  QObject::connect(window.findChild<varnel::NameChecker*>(), &varnel::NameChecker::checked,
                   [&checked] { checked = true; });
  QApplication::processEvents();
  checked = false;
  timer.restart();
  window.findChild<varnel::FileGrid*>("grid")->model()->setData(
      window.findChild<varnel::FileGrid*>("grid")->model()->index(0, varnel::NewNameColumn),
      QStringLiteral("IMG_1.JPG"));
  QApplication::processEvents();
  std::printf("edit in place with %d files, shown: %.1f ms\n", kFiles, Ms(timer));
  while (!checked) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  std::printf("  its check shown: %.1f ms after the edit\n", Ms(timer));
  timer.restart();
  window.ApplyNames();
  QApplication::processEvents();
  const double applyMs = Ms(timer);
  const qsizetype renamed = QDir(folder.path()).entryList({QStringLiteral("제주_*")}).size();
  std::printf("applyButton apply of %d files, shown: %.1f ms (%lld renamed)\n", kFiles, applyMs,
              static_cast<long long>(renamed));
  return 0;
}
