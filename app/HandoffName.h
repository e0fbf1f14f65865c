// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name under which the open window takes paths from later starts of the program. It is
// private to the user and the desktop login: a window of another user, or of the same user at
// another login, never gets them.

#include <QString>

namespace varnel {

// On Linux a socket in XDG_RUNTIME_DIR (a folder only the user can enter) named for the login's
// session or display, or without that folder one in the temporary folder named for the user as
// well; on Windows a pipe named for the user and the Windows session. XDG_RUNTIME_DIR joins the
// name on Windows too, so that tests serve a name of their own.
QString HandoffName();

}  // namespace varnel
