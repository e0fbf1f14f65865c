// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping the window on its screen: at start it is no larger than the screen's available area,
// at whatever scale the screen is drawn, and a window shown again, restored from maximised or
// minimised, or moved to another screen, lies inside that area. Only the height and width above
// the window's least size give way, so the list shrinks and the panel never does; on a screen
// narrower than that the window is as wide as the screen, and the panel scrolls (PanelArea.h).

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace varnel {

// geometry moved into available, and made smaller where it is larger, down to minimum; where
// even minimum does not fit, its top left corner lies in available, so that the caption bar can
// still be reached.
QRect FittedGeometry(const QRect& geometry, const QSize& minimum, const QRect& available);

// A window of size, fitted into available as FittedGeometry does, centred in it.
QRect CentredGeometry(const QSize& size, const QSize& minimum, const QRect& available);

// The minimum size of a window whose least size is least on a screen with available area: no
// wider than the screen.
QSize MinimumOn(const QSize& least, const QRect& available);

// Fits window into its screen's available area whenever it is shown, restored to its normal
// state, or moved to another screen. Lives as a child of window.
class ScreenFit : public QObject {
  Q_OBJECT
 public:
  // Gives window its minimum size on its screen (MinimumOn) at once and again on another screen.
  ScreenFit(QWidget& window, const QSize& least);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();

  QWidget& window_;
  QSize least_;
  bool watchingScreen_ = false;
};

}  // namespace varnel
