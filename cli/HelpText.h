// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of varnel-cli --help.

#include <string_view>

namespace varnel {

// Explains every option, step and setting with an example, the output and the exit status.
std::string_view HelpText();

}  // namespace varnel
