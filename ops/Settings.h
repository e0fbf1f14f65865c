// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings that operations read, described once: their command-line words, values and
// defaults, and their help. A setting's value is text; a flag is "on" or empty.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "ops/CodePage.h"

namespace varnel {

enum class Setting { AnchorAtDot, StartValue, DigitPattern, Prefix, Suffix, CodePage };
inline constexpr int kSettingCount = 6;

constexpr unsigned SettingBit(Setting setting) { return 1u << static_cast<int>(setting); }

struct SettingDescription {
  Setting setting;
  std::string_view word;     // "--digits"; for a flag the word that turns it on
  std::string_view offWord;  // for a flag the word that turns it off; empty otherwise
  std::string_view operand;  // the name of its value ("VALUE"); empty for a flag or choices
  std::span<const std::string_view> choices;  // the only values it takes; empty for any
  std::string_view initial;                   // the value at start
  std::string_view summary;                   // one line, for the shell completions
  std::string_view offSummary;                // the same for offWord
  std::string_view help;                      // --help's entry, as Operation::help
};

// Every setting, in the order of --help.
std::span<const SettingDescription> Settings();
const SettingDescription& DescriptionOf(Setting setting);

// The value a setting word gives: its choices joined by "|", or its operand's name; empty for a
// flag.
std::string ValueNames(const SettingDescription& description);

// The value of every setting, each at its initial value until set.
class SettingValues {
 public:
  SettingValues();
  const std::string& Text(Setting setting) const { return values_[static_cast<int>(setting)]; }
  bool Flag(Setting setting) const { return !Text(setting).empty(); }
  CodePage Code() const;
  void Set(Setting setting, std::string value) {
    values_[static_cast<int>(setting)] = std::move(value);
  }

 private:
  std::array<std::string, kSettingCount> values_;
};

// The value that turns a flag on.
inline constexpr std::string_view kFlagOn = "on";

}  // namespace varnel
