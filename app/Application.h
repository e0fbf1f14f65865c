// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object and the start-up of the program.

#include <QApplication>
#include <functional>

namespace varnel {

// Shows whatever a handler throws and lets the message loop go on with the next event.
class Application : public QApplication {
 public:
  // The Qt application, named for the window system and message boxes, in the locale's
  // language.
  Application(int& argc, char** argv);

  // Delivers one event; an exception escaping its handler is shown instead of ending the run.
  bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the start-up steps; an exception escaping them is shown. Returns exit code 0 either way.
int RunGuarded(const std::function<void()>& steps);

// The whole run: the command line, then application object, main window with the paths given,
// message loop until it closes. Returns 0, or 2 for a usage error; --help and --version print
// and return 0 without opening the window.
int RunVarnel(int argc, char** argv);

}  // namespace varnel
