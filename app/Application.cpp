#include "Application.h"

#include "AppPicture.h"
#include "AppTitle.h"
#include "Fm1.h"
#include "MessageBoxes.h"

namespace varnel {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(AppTitle());
  setWindowIcon(AppIcon());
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

int RunVarnel(int& argc, char** argv) {
  Application app(argc, argv);
  return RunGuarded([&app] {
    TF1 F1;
    F1.show();
    app.exec();
  });
}

}  // namespace varnel
