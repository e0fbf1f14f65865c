// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the window tests: the program's own application object (so that exceptions reach
// the same display as in the program), a recorder of the boxes the window shows, and a
// faithful stand-in for the window system's delivery of a drop.

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/FileGrid.h"
#include "filelist/FileList.h"
#include "app/MainWindow.h"
#include "app/Language.h"
#include "app/MessageBoxes.h"

namespace varnel::test {

// Before the application object: the offscreen platform gets one screen of width x height
// pixels, drawn at scale times the size (QT_SCALE_FACTOR). Its default screen, 800 x 600, is
// lower than the window; the screenshots are taken on 1024 x 768. Another platform is left as
// it is.
inline void UseOffscreenScreen(int width, int height, const char* scale = "1") {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return;
  // Read when the application starts. Named relative to the current folder: the platform's
  // arguments are separated by ":", which a drive letter would hold.
  static QTemporaryDir folder(QStringLiteral("varnel-screen-XXXXXX"));
  const QString config =
      QDir::current().relativeFilePath(QDir(folder.path()).filePath(QStringLiteral("screen.json")));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(config));
  file.write(QStringLiteral(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, )"
                            R"("height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                 .arg(width)
                 .arg(height)
                 .toUtf8());
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  qputenv("QT_SCALE_FACTOR", scale);
}

// A button of the window's panel, found by its objectName.
inline QPushButton* PanelButton(const QWidget& window, const char* role) {
  return window.findChild<QPushButton*>(QString::fromLatin1(role));
}

// The main window shown on screen, as the program shows it at start; null if it never showed.
inline std::unique_ptr<MainWindow> ShownWindow() {
  auto window = std::make_unique<MainWindow>();
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
  return window;
}

// The control of window named so (its objectName), found as a user's tools find it; the test
// program stops when there is none of that kind.
template <typename T>
T* Named(const QObject& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromLatin1(name));
  if (!control) qFatal("no %s named %s", T::staticMetaObject.className(), name);
  return control;
}

// Texts in a language for as long as it lives; Korean again after, as for every other test.
struct InLanguage {
  explicit InLanguage(Language language) { UseLanguage(language); }
  ~InLanguage() { UseLanguage(Language::Korean); }
};

// Each test function gets the main window shown as at start, closed after it.
class WindowTest : public QObject {
  Q_OBJECT

 protected:
  std::unique_ptr<MainWindow> window_;

 private slots:
  void init() {
    window_ = ShownWindow();
    QVERIFY(window_);
  }
  void cleanup() { window_.reset(); }
};

// Records every box instead of showing it, for as long as it lives.
class BoxRecorder {
 public:
  BoxRecorder() {
    SetBoxHook([this](Box& box) {
      box.yes = answerYes;
      boxes.push_back(box);
      if (whileShown) whileShown(box);
    });
  }
  ~BoxRecorder() { SetBoxHook({}); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  QStringList Texts() const {
    QStringList texts;
    for (const Box& box : boxes) texts << box.text;
    return texts;
  }

  std::vector<Box> boxes;
  std::function<void(const Box&)> whileShown;  // runs while the box would be on screen
  bool answerYes = false;                      // to every question
};

// The new names of the data rows, as UTF-8 text.
inline QStringList NewNames(const FileList& list) {
  QStringList names;
  for (int row = 1; row < list.RowCount(); ++row)
    names << QString::fromStdString(std::string(list.Cells(NewNameColumn, row)));
  return names;
}

// The widget that the window system hands a drop at pos (window coordinates) to: the widget
// there or its nearest ancestor that accepts drops, the window at the latest.
inline QWidget* DropTargetAt(QWidget& window, QPoint pos) {
  QWidget* target = window.childAt(pos);
  if (!target) target = &window;
  while (!target->acceptDrops() && !target->isWindow()) target = target->parentWidget();
  return target;
}

// Drags data over pos of window and drops it there, as the window system would deliver it:
// every event proposes the source's action, and a move carries on the answer to the enter.
// Returns whether the move and the drop were both accepted as a copy.
inline bool DropAt(QWidget& window, QPoint pos, const QMimeData& data,
                   Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction,
                   Qt::DropAction proposed = Qt::CopyAction) {
  QWidget* target = DropTargetAt(window, pos);
  const QPoint local = target->mapFrom(&window, pos);
  QDragEnterEvent enter(local, offered, &data, Qt::LeftButton, Qt::NoModifier);
  enter.setDropAction(proposed);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(local, offered, &data, Qt::LeftButton, Qt::NoModifier);
  move.setDropAction(proposed);
  move.accept();
  QApplication::sendEvent(target, &move);
  if (!move.isAccepted() || move.dropAction() != Qt::CopyAction) return false;
  QDropEvent drop(QPointF(local), offered, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setDropAction(proposed);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

inline QMimeData* UriList(const QByteArray& list) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/uri-list"), list);
  return data;
}

}  // namespace varnel::test

// Like QTEST_MAIN, with the program's own application object, in Korean whatever the locale
// of the machine that runs the tests, on a screen of 1024 x 768.
#define VARNEL_WINDOW_TEST_MAIN(TestObject)        \
  int main(int argc, char** argv) {                \
    varnel::test::UseOffscreenScreen(1024, 768);   \
    varnel::Application app(argc, argv);           \
    app.setAttribute(Qt::AA_Use96Dpi, true);       \
    varnel::UseLanguage(varnel::Language::Korean); \
    TestObject test;                               \
    return QTest::qExec(&test, argc, argv);        \
  }
