// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's command line: varnel [--help | --version | --new-window] [--] [PATH]... Every
// path becomes a row, in the order given, exactly as a drop would add it. Arguments are bytes and
// stay bytes: a name that is no valid text in any encoding still reaches its row unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace varnel {

struct WindowCommandLine {
  enum class Request { Open, Help, Version, UsageError };
  Request request = Request::Open;
  std::vector<std::string> paths;  // absolute, for Open
  std::string usageError;          // what was wrong, for UsageError
  bool newWindow = false;          // a window of its own, even when one is open already
};

// Reads the arguments after the program's name. A relative path is taken from currentFolder,
// as a drop always hands over absolute ones; empty arguments name nothing and are left out.
// "--" ends the options; any other argument that begins with "-" is an unknown option.
WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args,
                                         const std::string& currentFolder);

// The text of varnel --help; man page varnel(1) is made from it too.
std::string_view WindowHelpText();

// The text of varnel --version.
std::string_view WindowVersionText();

}  // namespace varnel
