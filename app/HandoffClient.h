// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A later start of the program hands its paths to the window already open.

#include <QString>
#include <string>
#include <vector>

#include "app/HandoffMessage.h"

namespace varnel {

// Sends paths to the window serving name and waits, however long it is busy, until it has
// added them (Handed) or refused them, or until it has gone without taking them (NoWindow, as
// when no window serves the name). On Windows the window may then come to the front.
Handoff HandPathsToOpenWindow(const QString& name, const std::vector<std::string>& paths);

}  // namespace varnel
