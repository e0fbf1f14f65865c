// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowCommandLine.h"

#include "filelist/PathSplit.h"

namespace varnel {

namespace {

// On Windows a path with a drive ("C:\x", also "C:x", relative to that drive's own folder)
// or rooted on the current drive ("\x", "\\server\share") is taken as given, as a drop's.
std::string Absolute(const std::string& path, const std::string& currentFolder) {
  // "C:x" counts as a drive path too, since only the colon at index 1 is checked. path must be
  // non-empty: ParseWindowCommandLine never passes an empty argument here.
  const bool drive = HostDriveColon() && path.size() >= 2 && path[1] == ':';
  // A rooted or drive path comes back as given. With no current folder, a relative path stays
  // relative.
  if (IsHostPathSeparator(path.front()) || drive || currentFolder.empty()) return path;
  // Avoids a doubled separator: "/home/u/" and "a.txt" give "/home/u/a.txt".
  if (IsHostPathSeparator(currentFolder.back())) return currentFolder + path;
  // "/home/u" and "a.txt" give "/home/u/a.txt", joined with the host's first separator.
  return currentFolder + HostPathSeparators().front() + path;
}

}  // namespace

WindowCommandLine ParseWindowCommandLine(const std::vector<std::string>& args,
                                         const std::string& currentFolder) {
  WindowCommandLine line;
  // Once "--" is seen, every later argument is a path, even "--help" or "-x".
  bool options = true;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--help") {
      // Help and Version end the reading at once. Paths and --new-window gathered so far are
      // dropped, and later arguments go unchecked, so "--help --bogus" gives Help.
      return {WindowCommandLine::Request::Help, {}, {}};
    } else if (options && arg == "--version") {
      return {WindowCommandLine::Request::Version, {}, {}};
    } else if (options && arg == "--new-window") {
      line.newWindow = true;
    } else if (options && arg.size() > 1 && arg.front() == '-') {
      return {WindowCommandLine::Request::UsageError, {}, "unknown option '" + arg + "'"};
    } else if (!arg.empty()) {
      line.paths.push_back(Absolute(arg, currentFolder));
    }
  }
  return line;
}

std::string_view WindowHelpText() {
  // The view refers to a string literal, which lives as long as the program, so callers may keep
  // it.
  return R"help(Usage: varnel [OPTION]... [--] [PATH]...

Opens the Varnel window, which gives many files new names at once. Every PATH becomes a row
of its list, in the order given, just as if the files had been dropped onto the window; a path
that does not exist is listed too and fails when the new names are applied. More files can be
dropped onto the window at any time. Nothing on disk changes until "apply" is pressed.

When a Varnel window of the same user and desktop login is open already, the PATHs are handed
to it instead: they become its last rows, the window comes to the front, and this start ends
at once. A file manager that starts the program once per selected file thus fills one window.
While that window applies or undoes names, the paths wait until it has finished; should it be
closed meanwhile, this start opens a window of its own.

Options:
  --new-window  open a window of its own even when one is open already
  --help        show this text and exit
  --version     show the version and exit
  --            every argument after it is a path, even when it begins with "-"

The window shows Korean texts under a Korean locale (LANG or LC_ALL ko_*) and English ones
under any other.

Exit status: 0 once the window is closed or the paths are handed over, 2 for an unknown option
or paths the open window refused.

See also varnel-cli(1), the same operations from a shell.
)help";
}

// VARNEL_VERSION must expand to a string literal for this concatenation to compile.
std::string_view WindowVersionText() { return "Varnel " VARNEL_VERSION "\n"; }

}  // namespace varnel
