// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names the program shows for itself.

#include <QString>

namespace varnel {

// The program's name, and the caption of every message box.
inline QString AppTitle() { return QStringLiteral("Varnel"); }

// The text of the caption bar that stands in for the system's title bar, and the window's own
// title (task bar, window lists, Alt+Tab), so that both say the same.
inline QString CaptionTitle() { return QStringLiteral("Varnel " VARNEL_VERSION); }

}  // namespace varnel
