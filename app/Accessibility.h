// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is told of the window where Qt's own answers fall short: the window is a
// frame named by its title, the status bar says its message (and its clock as its value), the
// file grid is a table of the columns on view (GridAccessible.h), and a drop-down list is named
// by its label on every platform, not by its choice as Qt names it on Unix.

namespace varnel {

// Makes the program's widgets answer as above, from the first question on; calling it again
// changes nothing.
void InstallAccessibleInterfaces();

}  // namespace varnel
