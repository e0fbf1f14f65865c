// SPDX-License-Identifier: GPL-3.0-or-later
// The options the parser takes are the ones --help explains and the shell completions offer
// (the man page is made from --help; all three from the one table): an option that the
// generated texts leave out, or a word they name that the parser refuses, fails here.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "cli/CommandLine.h"
#include "cli/Completions.h"
#include "cli/HelpText.h"

namespace varnel {
namespace {

// The completion script of that name, as the build writes it.
std::string FileText(const std::string& name) {
  for (const CompletionFile& file : CompletionFiles())
    if (file.name == name) return file.script();
  ADD_FAILURE() << "no completion file " << name;
  return {};
}

// Group 1 of every match of pattern in text, with a prefix put in front of each.
std::set<std::string> Matches(const std::string& text, const std::string& pattern,
                              const std::string& prefix = "") {
  std::set<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.insert(prefix + (*it)[1].str());
  return found;
}

std::set<std::string> TableWords() {
  std::set<std::string> words;
  for (const OptionWord& option : OptionWords()) words.insert(std::string(option.word));
  return words;
}

// The option words at the start of --help's entries ("  --sort natural|bytes|given",
// "  --dot, --no-dot", "  -h, --help").
std::set<std::string> HelpWords() {
  const std::string help(HelpText());
  std::set<std::string> words = Matches(help, R"(\n  (-[-a-z0-9]+)[ ,\n])");
  for (const std::string& second : Matches(help, R"(\n  -[-a-z0-9]+, (-[-a-z0-9]+))"))
    words.insert(second);
  words.erase("--");  // the end of the options, not one of them
  return words;
}

TEST(CliOptionsTest, EveryOptionHasOneEntry) {
  EXPECT_EQ(TableWords().size(), OptionWords().size());
}

TEST(CliOptionsTest, HelpExplainsEveryOptionAndNoOther) {
  EXPECT_EQ(HelpWords(), TableWords());
  // Each with the values it takes, as the parser's messages name them.
  const std::string help(HelpText());
  for (const OptionWord& option : OptionWords()) {
    if (option.values.empty()) continue;
    EXPECT_NE(help.find("  " + std::string(option.word) + " " + std::string(option.values)),
              std::string::npos)
        << option.word;
  }
}

TEST(CliOptionsTest, CompletionsOfferEveryOptionAndNoOther) {
  // bash: the word list of compgen that holds the options.
  const std::set<std::string> bashLists =
      Matches(FileText("varnel-cli.bash"), R"('([^']*--stdin[^']*)')");
  ASSERT_FALSE(bashLists.empty());
  const std::string bashList = *bashLists.begin();
  std::set<std::string> bash = Matches(bashList, R"((?:^|\s)(-[-a-z0-9]+))");
  bash.erase("--");
  EXPECT_EQ(bash, TableWords()) << "bash";

  // zsh: the option entries of varnel-cli, such as '*--delete[...]' and {-h,--help}.
  const std::string zshAll = FileText("_varnel");
  const std::string zsh = zshAll.substr(zshAll.find("varnel-cli)"));
  std::set<std::string> zshWords = Matches(zsh, R"(['*)}](-[-a-z0-9]+)\[)");
  for (const std::string& word : Matches(zsh, R"([{,](-[-a-z0-9]+)(?=[,}]))"))
    zshWords.insert(word);
  EXPECT_EQ(zshWords, TableWords()) << "zsh";

  // fish: -l long, -s short, -o old-style.
  const std::string fish = FileText("varnel-cli.fish");
  std::set<std::string> fishWords = Matches(fish, R"( -l ([-a-z0-9]+))", "--");
  for (const std::string& word : Matches(fish, R"( -[so] ([a-z0-9]))", "-")) fishWords.insert(word);
  EXPECT_EQ(fishWords, TableWords()) << "fish";
}

TEST(CliOptionsTest, CompletionsOfferTheFixedValues) {
  const std::string files[] = {"varnel-cli.bash", "_varnel", "varnel-cli.fish"};
  for (const OptionWord& option : OptionWords()) {
    if (option.values.find('|') == std::string_view::npos) continue;
    std::string choices(option.values);
    for (char& c : choices)
      if (c == '|') c = ' ';
    for (const std::string& file : files)
      EXPECT_NE(FileText(file).find(choices), std::string::npos) << file << ": " << option.word;
  }
}

TEST(CliOptionsTest, ParserRefusesWordsOutsideTheTable) {
  EXPECT_EQ(ParseCommandLine({"--delete-all"}).usageError, "unknown option '--delete-all'");
  for (const OptionWord& option : OptionWords()) {
    const ParsedCommandLine parsed = ParseCommandLine({std::string(option.word), "x", "y"});
    EXPECT_EQ(parsed.usageError.find("unknown option"), std::string::npos) << option.word;
  }
}

}  // namespace
}  // namespace varnel
