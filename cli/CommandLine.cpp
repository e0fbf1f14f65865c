// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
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

// The values a setting word takes, in words: "0, 00, 000 or 0000".
std::string ChoicesInWords(std::span<const std::string_view> choices) {
  std::string words;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) words += i + 1 == choices.size() ? " or " : ", ";
    words += choices[i];
  }
  return words;
}

// An option that adds a step or a setting change; its operands are the next arguments,
// taken as they are even when they begin with "-".
struct ActionOption {
  std::string_view name;
  std::string operandNames;
  std::string_view summary;
  int operandCount;
  const Operation* operation;         // a step's; null for a setting
  const SettingDescription* setting;  // a setting's; null for a step
  bool turnsOff;                      // a flag's word that turns it off
  Action Make(const std::string* operands) const;
};

Action ActionOption::Make(const std::string* operands) const {
  if (operation) return StepAction{operation, {operands, operands + operandCount}};
  if (operandCount == 0)
    return SettingAction{setting->setting, turnsOff ? std::string() : std::string(kFlagOn)};
  const std::string& value = operands[0];
  const auto choices = setting->choices;
  if (!choices.empty() && std::find(choices.begin(), choices.end(), value) == choices.end())
    throw UsageError(std::string(name) + " takes " + ChoicesInWords(choices) + ", not " +
                     Quoted(value));
  return SettingAction{setting->setting, value};
}

// Every step of the table of operations, then every setting, in the order of --help.
const std::vector<ActionOption>& ActionOptions() {
  static const std::vector<ActionOption> options = [] {
    std::vector<ActionOption> all;
    for (const Operation* operation : Operations()) {
      std::string names;
      for (int i = 0; i < operation->operandCount; ++i)
        names += (i > 0 ? " " : "") + std::string(operation->operands[i]);
      all.push_back({operation->word, names, operation->summary, operation->operandCount, operation,
                     nullptr, false});
    }
    for (const SettingDescription& setting : Settings()) {
      if (!setting.offWord.empty()) {
        all.push_back({setting.word, "", setting.summary, 0, nullptr, &setting, false});
        all.push_back({setting.offWord, "", setting.offSummary, 0, nullptr, &setting, true});
      } else {
        all.push_back(
            {setting.word, ValueNames(setting), setting.summary, 1, nullptr, &setting, false});
      }
    }
    return all;
  }();
  return options;
}

// The options that set a field of the invocation or ask for help or the version; ReadOption
// reads them.
constexpr std::array kOtherOptions = {
    OptionWord{"--stdin", "", "read the paths from standard input", 0, OptionUse::Once},
    OptionWord{"-0", "", "with --stdin, paths end with NUL bytes", 0, OptionUse::Once},
    OptionWord{"--sort", "natural|bytes|given", "order the rows before the first step", 1,
               OptionUse::Once},
    OptionWord{"--apply", "", "rename every row in use", 0, OptionUse::Once},
    OptionWord{"--no-journal", "", "apply without writing a journal", 0, OptionUse::Once},
    OptionWord{"--undo", "[FILE]", "take the newest journal, or the one given, back", 0,
               OptionUse::Once},
    OptionWord{"--journals", "", "list the journals", 0, OptionUse::Once},
    OptionWord{"-z", "", "print NUL-ended fields for scripts", 0, OptionUse::Once},
    OptionWord{"-h", "", "show the help and exit", 0, OptionUse::Alone},
    OptionWord{"--help", "", "show the help and exit", 0, OptionUse::Alone},
    OptionWord{"--version", "", "show the version and exit", 0, OptionUse::Alone},
};

const ActionOption* FindActionOption(std::string_view name) {
  for (const ActionOption& option : ActionOptions())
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
      throw UsageError(arg + " needs " + option->operandNames);
    invocation.actions.push_back(option->Make(args.data() + first));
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
    for (const ActionOption& option : ActionOptions())
      all.push_back({option.name, option.operandNames, option.summary, option.operandCount,
                     OptionUse::Repeated});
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
