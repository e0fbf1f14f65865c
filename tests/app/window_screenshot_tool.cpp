// Draws the window, with a few files in its list, into a PNG for the README:
//   window_screenshot_tool <png>
// Run under a real X server (scripts/screenshot uses xvfb-run) so that real fonts are used.

#include <QLineEdit>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <string>

#include "Application.h"
#include "FileGrid.h"
#include "Fm1.h"

int main(int argc, char** argv) {
  varnel::Application app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_screenshot_tool <png>\n");
    return 2;
  }
  varnel::TF1 form;
  for (const char* name : {"바다.jpg", "노을.jpg", "등대.jpg", "해변 산책.jpg", "IMG_4411.JPG",
                           "IMG_4412.JPG", "동문시장.mp4", "숙소 영수증.pdf"})
    form.Grid1->List().AddFile(std::string("/home/mina/사진/제주/") + name);
  form.Edit3->setText(QStringLiteral("제주_"));
  form.Edit4->setText(QStringLiteral("_"));
  form.Button3Click();
  form.show();
  bool saved = false;
  // Late enough for the clock's first tick and every deferred paint.
  QTimer::singleShot(300, &form, [&] {
    saved = form.grab().save(QString::fromLocal8Bit(argv[1]));
    app.quit();
  });
  app.exec();
  return saved ? 0 : 1;
}
