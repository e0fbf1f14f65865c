#include "Application.h"

#include "AppPicture.h"
#include "AppTitle.h"
#include "Fm1.h"
#include "Language.h"
#include "MessageBoxes.h"
#include "WindowCommandLine.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace varnel {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(AppTitle());
  setWindowIcon(AppIcon());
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

namespace {

// The folder relative paths are read from; empty when it is gone, and the paths stay as given.
std::string CurrentFolder() {
  std::error_code error;
  std::string folder = std::filesystem::current_path(error).string();
  return error ? std::string() : folder;
}

}  // namespace

int RunVarnel(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const WindowCommandLine line = ParseWindowCommandLine(args, CurrentFolder());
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
  // Every argument is ours: Qt would take some of them (-style, -platform) for its own options,
  // and a file of that name must still become a row.
  static int qtArgc = 1;
  Application app(qtArgc, argv);
  return RunGuarded([&app, &line] {
    TF1 F1;
    F1.AddPaths(line.paths);
    F1.show();
    app.exec();
  });
}

}  // namespace varnel
