// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Application.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/AppPicture.h"
#include "app/AppTitle.h"
#include "app/Accessibility.h"
#include "app/HandoffClient.h"
#include "app/HandoffName.h"
#include "app/MainWindow.h"
#include "app/Language.h"
#include "app/MessageBoxes.h"
#include "app/ProcessStart.h"
#include "app/WindowCommandLine.h"
#include "app/WindowHandoff.h"

#include <QTimer>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace varnel {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
#ifdef __GLIBC__
  // Blocks of a megabyte and more come from the system and go back to it when freed. Left to
  // itself, the allocator raises that bound to 32 MB as large blocks come and go, and keeps what
  // a check or a sort of a million rows let go for the next: the window's peak then held a
  // stopped check's memory beside the one that runs.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  setApplicationName(AppTitle());
  setWindowIcon(AppIcon());
  InstallAccessibleInterfaces();
  UseLanguage(SystemLanguage());
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCurrentException();
    return true;  // the event was dealt with: its handler ran as far as it could
  }
}

int RunGuarded(const std::function<void()>& steps) {
  try {
    steps();
  } catch (...) {
    ShowCurrentException();
  }
  return 0;
}

int RunVarnel(int argc, char** argv) {
  int badArgument = 0;
  const std::optional<std::vector<std::string>> args = ProgramArguments(argc, argv, badArgument);
  // Relative paths are read from the current folder; without one they stay as given.
  const WindowCommandLine line = args
                                     ? ParseWindowCommandLine(*args, CurrentFolder())
                                     : WindowCommandLine{WindowCommandLine::Request::UsageError,
                                                         {},
                                                         "argument " + std::to_string(badArgument) +
                                                             " is not valid UTF-16 text"};
  if (line.request != WindowCommandLine::Request::Open) UseStartingConsole();
  switch (line.request) {
    case WindowCommandLine::Request::Help:
      std::cout << WindowHelpText();
      return 0;
    case WindowCommandLine::Request::Version:
      std::cout << WindowVersionText();
      return 0;
    case WindowCommandLine::Request::UsageError:
      std::cerr << "varnel: " << line.usageError << "\nTry 'varnel --help'.\n";
      return 2;
    case WindowCommandLine::Request::Open:
      break;
  }
  // Before the application object: a start that hands its paths over never needs the display.
  if (!line.newWindow && !line.paths.empty()) {
    const Handoff handoff = HandPathsToOpenWindow(HandoffName(), line.paths);
    if (handoff.outcome == Handoff::Outcome::Handed) return 0;
    if (handoff.outcome == Handoff::Outcome::Refused) {
      UseStartingConsole();
      std::cerr << "varnel: " << handoff.reason << "\n";
      return 2;
    }
  }
  // Every argument is ours: Qt would take some of them (-style, -platform) for its own options,
  // and a file of that name must still become a row.
  static int qtArgc = 1;
  Application app(qtArgc, argv);
  return RunGuarded([&app, &line] {
    MainWindow window;
    const std::unique_ptr<HandoffServer> handoffs = ServeHandedPaths(window, HandoffName());
    window.AddPaths(line.paths);
    window.show();
    // Once the window is on screen, so that the question has it to stand over.
    QTimer::singleShot(0, &window, &MainWindow::OfferUndoOfInterruptedApply);
    app.exec();
  });
}

}  // namespace varnel
