// SPDX-License-Identifier: GPL-3.0-or-later
// The window's apply at 1,000,000 rows: the time from the click on the apply button to the
// list marked and shown, against varnel-cli --apply of the same files, and the longest time the
// window's event loop went without turning meanwhile (a timer asks every millisecond). Then
// the worst case of Escape: one cycle of all the files, Escape halfway through it, when rolling
// back and finishing take as long; the time to "Stopping…" and to the end.
//   bench_window_apply VARNEL_CLI [FILES]
// The files go to a folder under /tmp, removed after; journals to a folder of the benchmark's own.
#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QKeyEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ApplyRunner.h"
#include "app/StatusBar.h"
#include "app/FileGrid.h"
#include "app/MainWindow.h"
#include "app/MessageBoxes.h"

namespace {

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

void RenameAll(int folder, const std::vector<std::string>& from,
               const std::vector<std::string>& to) {
  for (std::size_t i = 0; i < from.size(); ++i)
    if (renameat2(folder, from[i].c_str(), folder, to[i].c_str(), RENAME_NOREPLACE) != 0)
      throw std::runtime_error("rename back failed: " + from[i]);
}

// The longest gap between two turns of the event loop while it lives.
class LoopWatch {
 public:
  LoopWatch() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, Ms(sinceTurn_));
      sinceTurn_.start();
    });
    sinceTurn_.start();
    timer_.start();
  }
  // The longest gap so far, the time up to now included.
  double LongestMs() const { return std::max(longest_, Ms(sinceTurn_)); }

 private:
  QTimer timer_;
  QElapsedTimer sinceTurn_;
  double longest_ = 0;
};

// Gives the files at paths (rows 1 on) the names of the next ones, the last the first's: one
// cycle. Escape is pressed on the window's thread as the rename of the middle row begins; prints
// how long "Stopping…" took to show and the apply to end after it.
void EscapeHalfwayThroughACycle(varnel::MainWindow& window, const std::vector<std::string>& paths,
                                const std::string& folder) {
  window.ClearList();
  window.AddPaths(paths);
  const int files = static_cast<int>(paths.size());
  window.findChild<varnel::FileGrid*>("grid")->ChangeList([&] {
    varnel::FileList& list = window.findChild<varnel::FileGrid*>("grid")->List();
    for (int row = 1; row <= files; ++row)
      list.SetCells(varnel::NewNameColumn, row, paths[row % files].substr(folder.size()));
  });
  QApplication::processEvents();

  using Clock = std::chrono::steady_clock;
  std::atomic<int> begun{0};
  Clock::time_point reached, pressed, acknowledged, ended;
  varnel::SetApplyRowHook([&](int) {
    if (++begun != files / 2) return;
    reached = Clock::now();
    QMetaObject::invokeMethod(
        &window,
        [&] {
          pressed = Clock::now();
          QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(window.findChild<QLineEdit*>("deleteFindEdit"), &escape);
          if (window.findChild<varnel::StatusBar*>("statusBar")->PanelText(1) ==
              varnel::MainWindow::tr("멈추는 중…"))
            acknowledged = Clock::now();
        },
        Qt::QueuedConnection);
  });
  varnel::SetBoxHook([&](const varnel::Box&) { ended = Clock::now(); });
  window.ApplyNames();
  varnel::SetApplyRowHook({});
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  std::printf(
      "%d files in one cycle, Escape at the middle row: reached the window after %.1f ms, "
      "\"Stopping…\" shown after %.1f ms, apply ended %.0f ms after Escape\n",
      files, ms(pressed - reached), ms(acknowledged - pressed), ms(ended - pressed));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_window_apply VARNEL_CLI [FILES]\n");
    return 2;
  }
  const std::string cli = argv[1];
  const int files = argc > 2 ? std::atoi(argv[2]) : 1000000;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir state(QStringLiteral("/tmp/varnel-bench-state-XXXXXX"));
  qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
  QTemporaryDir folder(QStringLiteral("/tmp/varnel-bench-window-apply-XXXXXX"));
  const std::string path = QFile::encodeName(folder.path()).toStdString() + "/";
  const int dir = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::vector<std::string> names, newNames, paths;
  {
    std::ofstream list(path + ".paths");
    for (int i = 0; i < files; ++i) {
      names.push_back("IMG_" + std::to_string(i) + ".JPG");
      newNames.push_back("new_" + names.back());
      paths.push_back(path + names.back());
      close(openat(dir, names.back().c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
      list << paths.back() << '\0';
    }
  }

  int argcQt = 1;
  varnel::Application app(argcQt, argv);
  varnel::SetBoxHook([](const varnel::Box&) {});  // the completion message would wait for OK
  varnel::MainWindow window;
  window.show();
  window.AddPaths(paths);
  window.findChild<QLineEdit*>("insertTextEdit")->setText(QStringLiteral("new_"));
  window.findChild<QPushButton*>(QStringLiteral("insertFrontButton"))->click();
  QApplication::processEvents();

  QElapsedTimer timer;
  timer.start();
  double longestMs = 0;
  {
    const LoopWatch watch;
    window.ApplyNames();
    QApplication::processEvents();
    longestMs = watch.LongestMs();
  }
  const double windowMs = Ms(timer);
  RenameAll(dir, newNames, names);

  const std::string command =
      "'" + cli + "' --stdin -0 --insert-front new_ --apply < '" + path + ".paths' > /dev/null";
  sync();
  timer.restart();
  const int status = std::system(command.c_str());
  const double cliMs = Ms(timer);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("cli failed");
  close(dir);

  std::printf(
      "%d files: window apply %.0f ms, varnel-cli --apply %.0f ms, ratio %.3f; "
      "event loop blocked at most %.1f ms\n",
      files, windowMs, cliMs, windowMs / cliMs, longestMs);
  std::fflush(stdout);
  for (std::string& name : newNames) name.insert(0, path);
  EscapeHalfwayThroughACycle(window, newNames, path);
  return 0;
}
