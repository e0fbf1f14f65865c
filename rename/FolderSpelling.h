// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder as the user gave it and as the system resolves it: on Windows the two often differ
// only in the separator ("C:/photos/" given, "C:\photos\" resolved), and a path worked out from
// the resolved form is shown to the user in the separators they used.

#include <string>
#include <string_view>

namespace varnel {

// now, a path worked out from resolved by putting other names in place of some of its names,
// with the separators of given where given is resolved but for its separators; else now.
std::string InSeparatorsOf(std::string now, std::string_view given, std::string_view resolved);

}  // namespace varnel
