// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A setting counts only for the steps after it, so one that no later step reads would be
// dropped without a word ("--number-front --prefix A" numbers without the prefix). Such a
// command line is refused before anything runs.

#include <string>
#include <string_view>
#include <vector>

#include "cli/Actions.h"

namespace varnel {

// The message for the first setting change in actions that no later step reads, naming it by
// its option word in optionWords (one for each action); empty when every setting is read.
std::string UnreadSettingError(const std::vector<Action>& actions,
                               const std::vector<std::string_view>& optionWords);

}  // namespace varnel
