// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts as the window shows them.

#include <QString>

namespace varnel {

// count with the locale's thousands separators, "12,345", also under the C locale, which would
// leave them out.
QString CountText(qint64 count);

}  // namespace varnel
