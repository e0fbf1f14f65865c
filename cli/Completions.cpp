// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Completions.h"

#include <cctype>
#include <vector>

#include "cli/CommandLine.h"

namespace varnel {
namespace {

// The values an option takes from a fixed list, blank-separated; empty for any other.
std::string Choices(const OptionWord& option) {
  // Only a value list written with '|', as --sort's "natural|bytes|given", counts as a set of
  // fixed choices. Operand names such as "PATTERN TEXT" have no '|', so they give empty and
  // nothing is offered for them.
  if (option.values.find('|') == std::string_view::npos) return {};
  std::string choices(option.values);
  for (char& c : choices)
    if (c == '|') c = ' ';
  return choices;
}

// The names of an option's operands ("PATTERN TEXT"), one each.
std::vector<std::string> OperandNames(const OptionWord& option) {
  std::vector<std::string> names;
  std::string_view values = option.values;
  for (int i = 0; i < option.operandCount; ++i) {
    // Splits the values at blanks, one name for each operand: "PATTERN TEXT" with two operands
    // gives PATTERN and TEXT. When there are fewer words than operands, values becomes empty and
    // each name still missing comes out empty.
    const std::size_t blank = values.find(' ');
    names.emplace_back(values.substr(0, blank));
    values = blank == std::string_view::npos ? std::string_view() : values.substr(blank + 1);
  }
  return names;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Each byte is cast to unsigned char before tolower, so a byte above 0x7F is never passed as a
  // negative value.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string Bash() {
  std::string cases, twoOperands, free, words;
  // One pass over every option word builds four parts. The first is the case arms that offer the
  // fixed choices after an option. The second is one pattern for the options whose values are
  // typed freely, after which nothing is offered. The third is the checks for the second operand
  // of a two-operand option. The fourth is the word list offered where an option may come.
  for (const OptionWord& option : OptionWords()) {
    words += std::string(option.word) + " ";
    if (const std::string choices = Choices(option); !choices.empty()) {
      cases += "    " + std::string(option.word) + ") mapfile -t COMPREPLY < <(compgen -W '" +
               choices + "' -- \"$cur\"); return ;;\n";
    } else if (option.operandCount > 0) {
      // The freely typed options are joined with " | " into a single case pattern, so one arm
      // returns for all of them.
      free += (free.empty() ? "" : " | ") + std::string(option.word);
    }
    // When the word two before the cursor is a two-operand option, the cursor is on its second
    // operand, and the script offers nothing. The first operand is already covered by the case on
    // prev.
    if (option.operandCount == 2)
      twoOperands +=
          "  ((COMP_CWORD >= 3)) && [[ ${COMP_WORDS[COMP_CWORD-2]} == " + std::string(option.word) +
          " ]] && return\n";
  }
  // The loop stops at a "--" before the cursor. Option words are offered only when no "--" came
  // first and the current word begins with "-"; otherwise files are offered.
  return "# bash completion for varnel-cli: options and steps, the fixed values of options, "
         "nothing\n"
         "# for the values typed freely, files and folders elsewhere. Made at build time.\n"
         "_varnel_cli() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i\n"
         "  case $prev in\n" +
         cases + "    " + free + ") return ;;\n" + "  esac\n" + twoOperands +
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    [[ ${COMP_WORDS[i]} == -- ]] && break\n"
         "  done\n"
         "  if ((i == COMP_CWORD)) && [[ $cur == -* ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W '" +
         words +
         "--' -- \"$cur\")\n"
         "    return\n"
         "  fi\n"
         "  mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
         "}\n"
         "complete -o filenames -F _varnel_cli varnel-cli\n";
}

std::string Fish() {
  std::string script =
      "# fish completion for varnel-cli: options, steps and settings, then files and folders.\n"
      "# Made at build time.\n";
  for (const OptionWord& option : OptionWords()) {
    const std::string_view word = option.word;
    script += "complete -c varnel-cli ";
    // A long word becomes -l with its two dashes dropped. A one-dash word whose second byte is a
    // letter, such as -h or -z, becomes -s; any other, such as -0, becomes -o.
    if (word.starts_with("--"))
      script += "-l " + std::string(word.substr(2));
    else
      script += (std::isalpha(static_cast<unsigned char>(word[1])) ? "-s " : "-o ") +
                std::string(word.substr(1));
    // -x tells fish that the option takes a value, so it does not offer files after it.
    if (option.operandCount > 0) script += " -x";
    if (const std::string choices = Choices(option); !choices.empty())
      script += " -a '" + choices + "'";
    std::string summary(option.summary);
    // Only the first byte of the summary is made upper case; the rest is kept as the table gives
    // it.
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    script += " -d '" + summary + "'\n";
  }
  return script;
}

std::string Zsh() {
  std::string entries;
  for (const OptionWord& option : OptionWords()) {
    // '(- *)' makes help and version exclude every other option and argument. '*' lets a step or
    // setting repeat. A bare quote lets a Once option appear a single time.
    std::string entry = option.use == OptionUse::Alone      ? "'(- *)"
                        : option.use == OptionUse::Repeated ? "'*"
                                                            : "'";
    entry += std::string(option.word) + "[" + std::string(option.summary) + "]";
    // Fixed choices become one spec whose label is the word without its two leading dashes.
    // Otherwise each operand gets a spec with a blank action, which shows the lowercased name as a
    // hint and offers nothing.
    if (const std::string choices = Choices(option); !choices.empty())
      entry += ":" + std::string(option.word.substr(2)) + ":(" + choices + ")";
    else
      for (const std::string& name : OperandNames(option)) entry += ":" + Lower(name) + ": ";
    entries += "      " + entry + "' \\\n";
  }
  // The varnel service gets a fixed spec of its own; only the varnel-cli part is built from
  // OptionWords.
  return "#compdef varnel varnel-cli\n"
         "# zsh completion for varnel and varnel-cli; varnel-cli's made at build time.\n"
         "\n"
         "case $service in\n"
         "  varnel)\n"
         "    _arguments -S \\\n"
         "      '(- *)--help[show the help and exit]' \\\n"
         "      '(- *)--version[show the version and exit]' \\\n"
         "      '*:file or folder:_files'\n"
         "    ;;\n"
         "  varnel-cli)\n"
         "    _arguments -S \\\n" +
         entries +
         "      '*:file or folder:_files'\n"
         "    ;;\n"
         "esac\n";
}

// Each entry pairs the installed file name with the function that builds its text. CompletionFiles
// hands them out in this order.
constexpr CompletionFile kFiles[] = {
    {"varnel-cli.bash", Bash},
    {"varnel-cli.fish", Fish},
    {"_varnel", Zsh},
};

}  // namespace

std::span<const CompletionFile> CompletionFiles() { return kFiles; }

}  // namespace varnel
