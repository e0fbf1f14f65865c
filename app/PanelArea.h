// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Holds the control panel. Wherever the window is at least as wide as the panel, the panel is
// shown whole, as if it lay on the window itself; on a screen narrower than the panel (at a large
// scale) the window is no wider than the screen, and the panel scrolls sideways under a scroll bar
// that the area grows by, so that the panel's whole height stays in view. A control that takes
// the keyboard focus is scrolled into view.

#include <QScrollArea>

namespace varnel {

class PanelArea : public QScrollArea {
  Q_OBJECT
 public:
  // Takes panel in; its minimum width is the least width it is shown whole at.
  PanelArea(QWidget& panel, QWidget* parent);

 private:
  // As high as the panel, and the scroll bar while it shows.
  void FitHeight();
};

}  // namespace varnel
