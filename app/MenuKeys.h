// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shift+F10 asks for a widget's menu as the menu key does. Windows makes both keys a request for
// a menu; X11 makes only the menu key one, and the offscreen platform neither.

class QWidget;

namespace varnel {

// From now on Shift+F10 on widget sends it a request for its menu from the keyboard.
void OpenMenuOnShiftF10(QWidget& widget);

}  // namespace varnel
