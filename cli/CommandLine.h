// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the command line into everything there is to do, before any of it is done.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Actions.h"
#include "cli/RowOrder.h"

namespace varnel {

struct Invocation {
  enum class Request { Work, Help, Version };
  Request request = Request::Work;
  std::vector<Action> actions;                  // steps and setting changes, in command-line order
  std::vector<std::string_view> actionOptions;  // the option word of each action, for messages
  std::vector<std::string> paths;               // from the command line
  bool pathsFromStdin = false;                  // --stdin
  bool nulSeparatedInput = false;               // -0
  bool nulSeparatedOutput = false;              // -z
  bool apply = false;                           // --apply
  RowOrder order = RowOrder::Given;             // --sort
  bool journal = true;                          // off with --no-journal
  bool undo = false;          // --undo [FILE]: the journal is the only path, if any
  bool listJournals = false;  // --journals
};

// A word that the parser takes for an option, and the words of its values as --help shows
// them (empty for none).
enum class OptionUse {
  Once,      // sets a field of the invocation
  Repeated,  // a step or a setting, as often as wanted
  Alone,     // asks for help or the version, and nothing else is done
};
struct OptionWord {
  std::string_view word;
  std::string_view values;
  std::string_view summary;  // one line, for the shell completions
  int operandCount;          // the arguments it takes; an optional one ("[FILE]") counts none
  OptionUse use;
};

// Every option word there is, each once; --help and the shell completions name each of them.
std::span<const OptionWord> OptionWords();

struct ParsedCommandLine {
  Invocation invocation;
  std::string usageError;  // empty when the command line is sound
};

// Whether arg is read as an option where options may come: "-" alone is a path.
bool LooksLikeOption(std::string_view arg);

// Parses the arguments after the program name. Options come first: the first path or "--" ends
// them. An option word that is also the name of an entry in the current folder is refused.
// Values of --digits, --codepage and --sort are checked here; the start value is checked by the
// numbering step that reads it. A setting that no step after it reads is refused.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace varnel
