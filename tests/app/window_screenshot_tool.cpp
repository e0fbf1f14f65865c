// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window, with a few files in its list, into a PNG for the README, in Korean or in
// English:  window_screenshot_tool <png> [ko|en]
// Run under a real X server (scripts/screenshot uses xvfb-run) so that real fonts are used.

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/Application.h"
#include "app/FileGrid.h"
#include "app/MainWindow.h"
#include "app/Language.h"

int main(int argc, char** argv) {
  varnel::Application app(argc, argv);
  const std::string language = argc == 3 ? argv[2] : "ko";
  if (argc < 2 || argc > 3 || (language != "ko" && language != "en")) {
    std::fprintf(stderr, "usage: window_screenshot_tool <png> [ko|en]\n");
    return 2;
  }
  const bool english = language == "en";
  varnel::UseLanguage(english ? varnel::Language::English : varnel::Language::Korean);
  varnel::MainWindow window;
  for (const char* name : {"바다.jpg", "노을.jpg", "등대.jpg", "해변 산책.jpg", "IMG_4411.JPG",
                           "IMG_4412.JPG", "동문시장.mp4", "숙소 영수증.pdf"})
    window.findChild<varnel::FileGrid*>("grid")->List().AddFile(
        std::string("/home/mina/사진/제주/") + name);
  window.findChild<QLineEdit*>("numberPrefixEdit")
      ->setText(english ? QStringLiteral("Jeju_") : QStringLiteral("제주_"));
  window.findChild<QLineEdit*>("numberSuffixEdit")->setText(QStringLiteral("_"));
  window.findChild<QPushButton*>(QStringLiteral("numberFrontButton"))->click();
  window.show();
  bool saved = false;
  // Late enough for the clock's first tick and every deferred paint.
  QTimer::singleShot(300, &window, [&] {
    saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
    app.quit();
  });
  app.exec();
  return saved ? 0 : 1;
}
