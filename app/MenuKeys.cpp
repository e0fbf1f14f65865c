// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

namespace varnel {

namespace {

// Turns a Shift+F10 press on the watched widget into a keyboard context-menu request at the
// widget's centre.
class ShiftF10 : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Modifiers must be exactly Shift, so Ctrl+Shift+F10 passes through.
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint centre = widget->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &request);
    // Consumes the press, so the widget never also handles it.
    return true;
  }
};

}  // namespace

// The filter is the widget's child, so it is deleted along with the widget.
void OpenMenuOnShiftF10(QWidget& widget) { widget.installEventFilter(new ShiftF10(&widget)); }

}  // namespace varnel
