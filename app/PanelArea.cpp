// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PanelArea.h"

#include <QApplication>
#include <QScrollBar>

namespace varnel {

PanelArea::PanelArea(QWidget& panel, QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("panelArea"));
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);  // the panel's controls take the focus, not the area
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  setWidget(&panel);
  FitHeight();
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &PanelArea::FitHeight);
  // Tab scrolls its control into view by itself; a click or a mnemonic does not.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && widget()->isAncestorOf(now)) ensureWidgetVisible(now, 0, 0);
  });
}

void PanelArea::FitHeight() {
  const bool scrolls = horizontalScrollBar()->maximum() > 0;
  setFixedHeight(widget()->minimumHeight() +
                 (scrolls ? horizontalScrollBar()->sizeHint().height() : 0));
}

}  // namespace varnel
