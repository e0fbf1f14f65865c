// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window takes the paths of later starts of the program (HandoffServer) as rows at the end,
// as a drop would add them, and comes to the front; while an apply or an undo changes the files
// they wait for its end.

#include <QString>
#include <memory>

#include "app/HandoffServer.h"

namespace varnel {

class MainWindow;

// Serves window under name for as long as the server lives; the server listens to nothing when
// another window serves the name already.
std::unique_ptr<HandoffServer> ServeHandedPaths(MainWindow& window, const QString& name);

}  // namespace varnel
