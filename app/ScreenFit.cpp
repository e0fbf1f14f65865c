// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace varnel {

namespace {

// start and length on a line, moved and shrunk into [from, from + room).
std::pair<int, int> FittedSpan(int start, int length, int minimum, int from, int room) {
  // The length is first limited to room and then raised to minimum, so minimum wins. For example,
  // with room 800, minimum 1000 and length 1200, the length becomes 1000. The start is then
  // max(from, min(start, from − 200)), which is from, so the top-left corner stays inside the
  // available area.
  length = std::max(minimum, std::min(length, room));
  start = std::max(from, std::min(start, from + room - length));
  return {start, length};
}

}  // namespace

QRect FittedGeometry(const QRect& geometry, const QSize& minimum, const QRect& available) {
  const auto [x, width] =
      FittedSpan(geometry.x(), geometry.width(), minimum.width(), available.x(), available.width());
  const auto [y, height] = FittedSpan(geometry.y(), geometry.height(), minimum.height(),
                                      available.y(), available.height());
  return QRect(x, y, width, height);
}

QRect CentredGeometry(const QSize& size, const QSize& minimum, const QRect& available) {
  // The first fit, placed at the area's top left, only shrinks the size. The translation then adds
  // half the leftover space. For example, width 1000 in an area 1920 wide shifts the window by
  // 460. When the window is wider than the area, the shift is negative and the second fit moves it
  // back to the area's edge.
  const QRect fitted = FittedGeometry(QRect(available.topLeft(), size), minimum, available);
  return FittedGeometry(fitted.translated((available.width() - fitted.width()) / 2,
                                          (available.height() - fitted.height()) / 2),
                        minimum, available);
}

QSize MinimumOn(const QSize& least, const QRect& available) {
  // Only the width gives way to the screen; the height stays at least.
  return QSize(std::min(least.width(), available.width()), least.height());
}

ScreenFit::ScreenFit(QWidget& window, const QSize& least)
    : QObject(&window), window_(window), least_(least) {
  window.setMinimumSize(MinimumOn(least_, window.screen()->availableGeometry()));
  window.installEventFilter(this);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  if (event->type() == QEvent::Show) {
    // windowHandle exists only once the native window has been made. The flag keeps later Show
    // events from connecting the signal again.
    if (!watchingScreen_ && window_.windowHandle()) {
      watchingScreen_ = true;
      connect(window_.windowHandle(), &QWindow::screenChanged, this, &ScreenFit::Fit);
    }
    Fit();
  } else if (event->type() == QEvent::WindowStateChange) {
    // The window system gives the normal geometry back after this event.
    QTimer::singleShot(0, this, &ScreenFit::Fit);
  }
  // The filter returns false, so the window still handles every event itself.
  return false;
}

void ScreenFit::Fit() {
  const QRect available = window_.screen()->availableGeometry();
  window_.setMinimumSize(MinimumOn(least_, available));
  // While the window is maximised, minimised or full screen, its geometry belongs to the window
  // system. Only the minimum size is updated.
  if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
    return;
  const QRect fitted = FittedGeometry(window_.geometry(), window_.minimumSize(), available);
  // setGeometry is called only when the fitted rectangle differs from the current one.
  if (fitted != window_.geometry()) window_.setGeometry(fitted);
}

}  // namespace varnel
