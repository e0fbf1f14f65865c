// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window program takes from the process that started it: its arguments, its current
// folder, and on Windows the console it was started from. Names are UTF-8 inside on Windows
// too, and UTF-16 at the system: never the narrow forms in the ANSI code page, which lose every
// character that code page lacks.

#include <optional>
#include <string>
#include <vector>

namespace varnel {

// The arguments after the program's name: on Linux the bytes of argv as they are; on Windows
// the command line's UTF-16, as UTF-8. Nullopt when one holds a lone UTF-16 surrogate, which no
// name in UTF-8 can carry; badArgument then counts it from 1.
std::optional<std::vector<std::string>> ProgramArguments(int argc, char** argv, int& badArgument);

// The current folder, in the same form as the arguments; empty when it is gone.
std::string CurrentFolder();

// On Windows, a window program's standard output and error lead nowhere unless redirected:
// attaches them to the console of the process that started it, if it has one. Elsewhere
// nothing to do.
void UseStartingConsole();

}  // namespace varnel
