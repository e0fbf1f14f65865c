// Times the window on a drop of 100,000 files: from the drop event to the rows taken into the
// grid, then one panel operation of each kind over them, then the apply of 100,000 real files.
// Runs on the offscreen platform unless another is chosen.

#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <cstdio>

#include "Application.h"
#include "FileGrid.h"
#include "Fm1.h"
#include "MessageBoxes.h"

namespace {

constexpr int kFiles = 100000;

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The apply journals, like every apply of the window: into a folder of its own.
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
  varnel::Application app(argc, argv);
  varnel::SetBoxHook([](const varnel::Box&) {});  // the completion messages would wait for OK
  varnel::TF1 form;
  form.show();
  QApplication::processEvents();

  QByteArray uriList;
  for (int i = 0; i < kFiles; ++i)
    uriList += "file:///home/mina/%EC%82%AC%EC%A7%84/IMG_" + QByteArray::number(i) + ".JPG\r\n";
  QMimeData data;
  data.setData(QStringLiteral("text/uri-list"), uriList);

  QElapsedTimer timer;
  timer.start();
  QDragEnterEvent enter(QPoint(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &enter);
  QDropEvent drop(QPointF(200, 150), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &drop);
  QApplication::processEvents();
  std::printf("drop of %d files, shown: %.1f ms (%d rows)\n", kFiles, Ms(timer),
              form.Grid1->List().RowCount() - 1);

  form.Edit1->setText(QStringLiteral("IMG_"));
  form.Edit7->setText(QStringLiteral("제주_"));
  const std::pair<const char*, void (varnel::TF1::*)()> operations[] = {
      {"Button1 delete matched", &varnel::TF1::Button1Click},
      {"Button9 insert in front", &varnel::TF1::Button9Click},
      {"Button3 number in front", &varnel::TF1::Button3Click},
      {"Button8 delete digits", &varnel::TF1::Button8Click},
      {"Button6 revert", &varnel::TF1::Button6Click},
      {"Button2 clear", &varnel::TF1::Button2Click}};
  for (const auto& [name, operation] : operations) {
    timer.restart();
    (form.*operation)();
    QApplication::processEvents();
    std::printf("%s over %d rows, shown: %.1f ms\n", name, kFiles, Ms(timer));
  }

  // The apply through its button on real files: the current cell goes to every row, the
  // grid repaints at the screen's pace, and every file is renamed.
  QTemporaryDir folder;
  varnel::FileList& list = form.Grid1->List();
  for (int i = 0; i < kFiles; ++i) {
    const QString path = folder.filePath("IMG_" + QString::number(i) + ".JPG");
    QFile(path).open(QIODevice::WriteOnly);
    list.AddFile(QFile::encodeName(path).toStdString());
  }
  form.Grid1->ListChanged();
  form.Button9Click();
  timer.restart();
  form.Button5Click();
  QApplication::processEvents();
  const double applyMs = Ms(timer);
  const qsizetype renamed = QDir(folder.path()).entryList({QStringLiteral("제주_*")}).size();
  std::printf("Button5 apply of %d files, shown: %.1f ms (%lld renamed)\n", kFiles, applyMs,
              static_cast<long long>(renamed));
  return 0;
}
