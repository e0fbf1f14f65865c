// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ApplyRunner.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <thread>
#include <utility>

namespace varnel {

namespace {

// Starts empty and is set only by SetApplyRowHook. Run copies it into the settings at each start,
// so a hook set later applies from the next run.
std::function<void(int)>& ApplyRowHook() {
  static std::function<void(int)> hook;
  return hook;
}

}  // namespace

ApplyRunner::ApplyRunner(QWidget& window) : QObject(&window), window_(window) {}

ApplyOutcome ApplyRunner::Run(FileList& list,
                              const std::function<void(const ApplyJob&)>& showProgress,
                              ApplySettings settings) {
  // The journal is forced on, whatever the caller passed.
  settings.journal = true;
  settings.onCurrentRow = ApplyRowHook();
  ApplyJob job(list, std::move(settings));
  job_ = &job;
  stopping_ = false;
  // On the application, so that no control with the keyboard focus takes Escape first.
  qApp->installEventFilter(this);
  // Its destructor removes the filter and clears job_ on every way out of Run, a rethrown
  // exception included.
  struct Underway {
    ApplyRunner& runner;
    ~Underway() {
      qApp->removeEventFilter(&runner);
      runner.job_ = nullptr;
    }
  } underway{*this};
  QEventLoop loop;
  std::exception_ptr failure;
  // The thread uses Run's locals by reference; the join below keeps them alive until it ends.
  // failure is read only after that join.
  std::thread renamer([&job, &loop, &failure] {
    try {
      job.Run();
    } catch (...) {
      failure = std::current_exception();
    }
    // Queued, so the quit runs on this thread; if the job ends before loop.exec starts, the call
    // waits and ends the loop once it runs.
    QMetaObject::invokeMethod(
        &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  QTimer pace;
  pace.setInterval(kProgressIntervalMs);
  connect(&pace, &QTimer::timeout, this, [&showProgress, &job] { showProgress(job); });
  showProgress(job);
  pace.start();
  loop.exec();
  renamer.join();
  pace.stop();
  // A million rows take a while to mark.
  if (failure) std::rethrow_exception(failure);
  while (!job.MarkSome(list, kRowsMarkedAtOnce)) QCoreApplication::processEvents();
  ApplyOutcome outcome = job.Finish(list);
  // Cleared before the last report, so that report sees Running() false.
  job_ = nullptr;
  showProgress(job);
  return outcome;
}

void ApplyRunner::Cancel() {
  // Without a run, or once stopping, this does nothing, so stopping is emitted at most once per
  // run.
  if (!job_ || stopping_) return;
  job_->Cancel();
  stopping_ = true;
  emit stopping();
}

bool ApplyRunner::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
    return false;
  const auto* widget = qobject_cast<QWidget*>(watched);
  // Escape in any other window passes on untouched.
  if (!widget || widget->window() != &window_) return false;
  Cancel();
  return true;
}

void SetApplyRowHook(std::function<void(int row)> hook) { ApplyRowHook() = std::move(hook); }

}  // namespace varnel
