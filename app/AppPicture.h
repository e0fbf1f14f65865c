#pragma once
// The program's picture: on the application button and as the window's icon.

#include <QIcon>

namespace varnel {

// A blue tile with a sheet of paper whose name line is being rewritten, in the usual sizes.
QIcon AppIcon();

}  // namespace varnel
