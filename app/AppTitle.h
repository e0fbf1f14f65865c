#pragma once
// The names the program shows for itself.

#include <QString>

namespace varnel {

// The window's own text (taskbar, window lists) and the caption of every message box.
inline QString AppTitle() { return QStringLiteral("Varnel"); }

// The text of the caption bar that stands in for the system's title bar.
inline QString CaptionTitle() { return QStringLiteral("Varnel " VARNEL_VERSION); }

}  // namespace varnel
