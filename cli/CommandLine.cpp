// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "cli/TerminalText.h"
#include "cli/UnreadSettings.h"

namespace varnel {
namespace {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Action DigitPatternSetting(const std::string& value) {
  if (value != "0" && value != "00" && value != "000" && value != "0000")
    throw UsageError("--digits takes 0, 00, 000 or 0000, not " + Quoted(value));
  return SetTextSetting{&PanelSettings::digitPattern, value};
}

Action CodePageSetting(const std::string& value) {
  if (value == "utf8") return SetCodePage{CodePage::Utf8};
  if (value == "949") return SetCodePage{CodePage::Cp949};
  throw UsageError("--codepage takes utf8 or 949, not " + Quoted(value));
}

// An option that adds a step or a setting change; its operands are the next arguments,
// taken as they are even when they begin with "-".
struct ActionOption {
  std::string_view name;
  std::string_view operandNames;
  int operandCount;
  Action (*make)(const std::string* operands);
};

constexpr std::array kActionOptions = {
    ActionOption{"--delete", "PATTERN", 1,
                 [](const std::string* v) -> Action { return DeleteStep{v[0]}; }},
    ActionOption{"--replace", "PATTERN TEXT", 2,
                 [](const std::string* v) -> Action {
                   return ReplaceStep{v[0], v[1]};
                 }},
    ActionOption{"--insert-front", "TEXT", 1,
                 [](const std::string* v) -> Action {
                   return InsertStep{Placement::Front, v[0]};
                 }},
    ActionOption{"--insert-end", "TEXT", 1,
                 [](const std::string* v) -> Action {
                   return InsertStep{Placement::End, v[0]};
                 }},
    ActionOption{"--number-front", "", 0,
                 [](const std::string*) -> Action { return NumberStep{Placement::Front}; }},
    ActionOption{"--number-end", "", 0,
                 [](const std::string*) -> Action { return NumberStep{Placement::End}; }},
    ActionOption{"--delete-digits", "", 0,
                 [](const std::string*) -> Action { return DeleteDigitsStep{}; }},
    ActionOption{"--revert", "", 0, [](const std::string*) -> Action { return RevertStep{}; }},
    ActionOption{"--dot", "", 0, [](const std::string*) -> Action { return SetAnchorAtDot{true}; }},
    ActionOption{"--no-dot", "", 0,
                 [](const std::string*) -> Action { return SetAnchorAtDot{false}; }},
    ActionOption{"--start", "VALUE", 1,
                 [](const std::string* v) -> Action {
                   return SetTextSetting{&PanelSettings::startValue, v[0]};
                 }},
    ActionOption{"--digits", "0|00|000|0000", 1,
                 [](const std::string* v) { return DigitPatternSetting(v[0]); }},
    ActionOption{"--prefix", "TEXT", 1,
                 [](const std::string* v) -> Action {
                   return SetTextSetting{&PanelSettings::prefix, v[0]};
                 }},
    ActionOption{"--suffix", "TEXT", 1,
                 [](const std::string* v) -> Action {
                   return SetTextSetting{&PanelSettings::suffix, v[0]};
                 }},
    ActionOption{"--codepage", "utf8|949", 1,
                 [](const std::string* v) { return CodePageSetting(v[0]); }},
};

// The options that set a field of the invocation or ask for help or the version; ReadOption
// reads them.
constexpr std::array kOtherOptions = {
    OptionWord{"--stdin", ""},
    OptionWord{"-0", ""},
    OptionWord{"--sort", "natural|bytes|given"},
    OptionWord{"--apply", ""},
    OptionWord{"--no-journal", ""},
    OptionWord{"--undo", "[FILE]"},
    OptionWord{"--journals", ""},
    OptionWord{"-z", ""},
    OptionWord{"-h", ""},
    OptionWord{"--help", ""},
    OptionWord{"--version", ""},
};

const ActionOption* FindActionOption(std::string_view name) {
  for (const ActionOption& option : kActionOptions)
    if (option.name == name) return &option;
  return nullptr;
}

RowOrder RowOrderSetting(const std::string& value) {
  if (value == "given") return RowOrder::Given;
  if (value == "bytes") return RowOrder::Bytes;
  if (value == "natural") return RowOrder::Natural;
  throw UsageError("--sort takes natural, bytes or given, not " + Quoted(value));
}

// Only a glob puts the name of a file here where an option was expected ("varnel-cli --replace
// a b *" in a folder that holds "--apply"); read as an option it would change what is done.
void RefuseFileNamedLikeOption(const std::string& arg) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(arg, error)))
    throw UsageError(Quoted(arg) + " is also a file here; put -- before the paths");
}

// Reads one option at args[i], advancing i past its operands; false for a help or version
// request, which ends the parse.
bool ReadOption(const std::vector<std::string>& args, std::size_t& i, Invocation& invocation) {
  const std::string& arg = args[i];
  // Only the words of the tables are options, so that each is in --help and the completions.
  const auto words = OptionWords();
  if (std::none_of(words.begin(), words.end(),
                   [&arg](const OptionWord& option) { return option.word == arg; }))
    throw UsageError("unknown option " + Quoted(arg));
  if (arg == "--help" || arg == "-h") {
    invocation.request = Invocation::Request::Help;
    return false;
  }
  if (arg == "--version") {
    invocation.request = Invocation::Request::Version;
    return false;
  }
  if (arg == "--stdin") {
    invocation.pathsFromStdin = true;
  } else if (arg == "-0") {
    invocation.nulSeparatedInput = true;
  } else if (arg == "-z") {
    invocation.nulSeparatedOutput = true;
  } else if (arg == "--apply") {
    invocation.apply = true;
  } else if (arg == "--sort") {
    if (i + 1 == args.size()) throw UsageError("--sort needs natural|bytes|given");
    invocation.order = RowOrderSetting(args[++i]);
  } else if (arg == "--no-journal") {
    invocation.journal = false;
  } else if (arg == "--undo") {
    invocation.undo = true;
  } else if (arg == "--journals") {
    invocation.listJournals = true;
  } else if (const ActionOption* option = FindActionOption(arg)) {
    const std::size_t first = i + 1;
    if (args.size() - first < static_cast<std::size_t>(option->operandCount))
      throw UsageError(arg + " needs " + std::string(option->operandNames));
    invocation.actions.push_back(option->make(args.data() + first));
    invocation.actionOptions.push_back(option->name);
    i += option->operandCount;
  }
  return true;
}

// A step's operands are taken even when they are the last arguments, so that a path forgotten
// among them ("--replace IMG IMG_0001.JPG", TEXT left out) leaves no path: say which took it.
void RefuseNoPath(const Invocation& invocation, std::string_view lastTaken) {
  if (invocation.undo || invocation.listJournals || invocation.pathsFromStdin ||
      !invocation.paths.empty())
    return;
  if (lastTaken.empty()) throw UsageError("no PATH given");
  throw UsageError("no PATH given (" + std::string(lastTaken) + ")");
}

void CheckCombination(const Invocation& invocation) {
  if (invocation.pathsFromStdin && !invocation.paths.empty())
    throw UsageError("--stdin: paths come either as arguments (" +
                     Quoted(invocation.paths.front()) + ") or from standard input, not both");
  if (invocation.nulSeparatedInput && !invocation.pathsFromStdin)
    throw UsageError("-0 only applies to --stdin");
  if (!invocation.undo && !invocation.listJournals) return;
  const char* alone = invocation.undo ? "--undo" : "--journals";
  if (invocation.undo && invocation.listJournals)
    throw UsageError("--undo and --journals go one at a time");
  if (invocation.apply || invocation.pathsFromStdin || !invocation.actions.empty())
    throw UsageError(std::string(alone) + " takes no steps, --apply or --stdin");
  if (invocation.listJournals && !invocation.paths.empty())
    throw UsageError("--journals takes no paths");
  if (invocation.paths.size() > 1) throw UsageError("--undo takes one journal at most");
}

}  // namespace

bool LooksLikeOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

std::span<const OptionWord> OptionWords() {
  static const std::vector<OptionWord> words = [] {
    std::vector<OptionWord> all(kOtherOptions.begin(), kOtherOptions.end());
    for (const ActionOption& option : kActionOptions)
      all.push_back({option.name, option.operandNames});
    return all;
  }();
  return words;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  Invocation& invocation = parsed.invocation;
  try {
    // As POSIX utilities do, the first path ends the options: whatever follows is a path.
    bool optionsEnded = false;
    std::string lastTaken;  // what the step that took the last argument took it as
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (optionsEnded || !LooksLikeOption(args[i])) {
        invocation.paths.push_back(args[i]);
        optionsEnded = true;
      } else if (args[i] == "--") {
        optionsEnded = true;
      } else {
        RefuseFileNamedLikeOption(args[i]);
        const std::size_t option = i;
        if (!ReadOption(args, i, invocation)) return parsed;
        if (const ActionOption* step = FindActionOption(args[option]);
            step && i > option && i + 1 == args.size()) {
          const std::string_view names = step->operandNames;
          lastTaken = args[option] + " took " + Quoted(args[i]) + " as its " +
                      std::string(names.substr(names.find_last_of(' ') + 1));
        }
      }
    }
    CheckCombination(invocation);
    RefuseNoPath(invocation, lastTaken);
    const std::string unread = UnreadSettingError(invocation.actions, invocation.actionOptions);
    if (!unread.empty()) throw UsageError(unread);
  } catch (const UsageError& error) {
    parsed.usageError = error.what();
  }
  return parsed;
}

}  // namespace varnel
