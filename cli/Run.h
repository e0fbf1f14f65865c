// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// varnel-cli from its arguments to its exit status.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace varnel {

// Parses args (without the program name), lists the paths, runs every step and, with --apply,
// renames; then reports on out. Returns the exit status (see ExitStatus.h).
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace varnel
