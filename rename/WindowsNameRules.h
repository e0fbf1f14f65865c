// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names that Windows refuses, or takes and silently stores as another name. A rename to
// one of them must fail instead of being reported as done under a name the disk does not have.
// Pure: the rules are checked on any system, and applied where Windows is the host.

#include <string_view>

namespace varnel {

// Whether Windows would refuse name (UTF-8, one path component) or change it: a name that ends
// in "." or " ", holds a control byte (below 0x20) or one of \ / < > : " | ? *, or is a reserved
// device name (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, COM and LPT with a superscript
// 1, 2 or 3), in any case, alone or before a dot ("nul.txt", "Com1.tar.gz") or blanks.
bool WindowsRefusesName(std::string_view name);

}  // namespace varnel
