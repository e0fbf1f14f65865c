// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/Settings.h"

#include <cassert>

namespace varnel {
namespace {

// The choices for --digits; ValueNames joins them as "0|00|000|0000".
constexpr std::string_view kDigitChoices[] = {"0", "00", "000", "0000"};
// Code() tests only for "949", so any other text reads as UTF-8.
constexpr std::string_view kCodePageChoices[] = {"utf8", "949"};

// clang-format off
constexpr SettingDescription kSettings[] = {
    {Setting::AnchorAtDot, "--dot", "--no-dot", "", {}, "",
     "anchor insert and number steps at the extension", "anchor them at the ends of the name",
     "anchor insert and number steps at the extension, the part of a\n"
     "name from its last dot (off at start)\n"
     "  --dot --number-front         a.txt  ->  a001.txt"},
    {Setting::StartValue, "--start", "", "VALUE", {}, "1",
     "the first number", "",
     "the first number (\"1\" at start): an optional sign, then decimal\n"
     "digits or, after \"$\", \"x\" or \"0x\", hexadecimal ones; blanks may come\n"
     "first. A bad value stops the run before anything is applied:\n"
     "  --start 5 --number-front     abc  ->  005abc\n"
     "  --start x1F --number-front   abc  ->  031abc"},
    {Setting::DigitPattern, "--digits", "", "", kDigitChoices, "000",
     "the least count of digits", "",
     "the least count of digits, zeros added on the left (\"000\" at start);\n"
     "longer numbers are written in full\n"
     "  --digits 0 --start 9 --number-front    a, b  ->  9a, 10b"},
    {Setting::Prefix, "--prefix", "", "TEXT", {}, "",
     "text before the number", "",
     "put before the number (empty at start)"},
    {Setting::Suffix, "--suffix", "", "TEXT", {}, "",
     "text after the number", "",
     "put after the number (empty at start)\n"
     "  --prefix '(' --suffix ')' --number-end    a  ->  a(001)"},
    {Setting::CodePage, "--codepage", "", "", kCodePageChoices, "utf8",
     "how names are read as characters", "",
     "how names are read as characters (utf8 at start): with 949, a byte\n"
     "that ends a Korean double-byte character is not taken for a dot or\n"
     "separator; with utf8, a character in a --delete or --replace pattern\n"
     "is matched whole, never a part of it, and \"?\" takes one whole\n"
     "character (a byte that is no valid UTF-8 counts as one); with 949,\n"
     "\"?\" takes one byte, so \"??\" takes one Korean character\n"
     "  --codepage 949 --dot --insert-front X    for names in that code page"},
};
// clang-format on

}  // namespace

std::span<const SettingDescription> Settings() { return kSettings; }

// kSettings is indexed by the enum's value, so its rows must stay in the order of Setting; the
// assert catches a row out of place.
const SettingDescription& DescriptionOf(Setting setting) {
  const SettingDescription& description = kSettings[static_cast<int>(setting)];
  assert(description.setting == setting);
  return description;
}

// With no fixed choices, the operand's name is used, such as "VALUE", or "" for --dot. Otherwise
// the choices are joined with '|'.
std::string ValueNames(const SettingDescription& description) {
  if (description.choices.empty()) return std::string(description.operand);
  std::string names;
  for (const std::string_view choice : description.choices) {
    if (!names.empty()) names += '|';
    names += choice;
  }
  return names;
}

// Every setting starts from its initial text: "" for the dot flag, "1", "000", two empty texts,
// and "utf8".
SettingValues::SettingValues() {
  for (const SettingDescription& description : kSettings)
    Set(description.setting, std::string(description.initial));
}

// Reads the code-page setting as text on each call; only "949" selects code page 949.
CodePage SettingValues::Code() const {
  return Text(Setting::CodePage) == "949" ? CodePage::Cp949 : CodePage::Utf8;
}

}  // namespace varnel
