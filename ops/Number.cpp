// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdint>

#include "ops/NameOps.h"
#include "ops/Operation.h"

namespace varnel {
namespace {

// StrToInt runs here, before any row, so a bad start value throws ConversionError and no row
// changes.
template <Placement where>
Renamer Number(std::span<const std::string>, const SettingValues& settings) {
  // Counting in unsigned arithmetic makes 2147483647 + 1 wrap to -2147483648 as it should.
  const auto start = static_cast<std::uint32_t>(StrToInt(settings.Text(Setting::StartValue)));
  // The lambda is mutable because counter is captured by value and advanced on each call. Rows are
  // called in row order, so the first row gets the start value, and each copy of the Renamer keeps
  // its own count.
  return [counter = start, digits = settings.Text(Setting::DigitPattern),
          prefix = settings.Text(Setting::Prefix), suffix = settings.Text(Setting::Suffix),
          atDot = settings.Flag(Setting::AnchorAtDot),
          cp = settings.Code()](std::string_view name, std::string& out) mutable {
    std::string block = prefix;
    // The current count is used, then advanced. The cast reinterprets the bits, so starting at
    // 2147483647 the next row gets -2147483648.
    block += NumberText(static_cast<std::int32_t>(counter++), digits);
    block += suffix;
    // With prefix "A", counter 1, digits "000" and an empty suffix, the block is "A001", which
    // then goes in like inserted text.
    out = InsertAt(name, block, where, atDot, cp);
    return RowChange::Written;
  };
}

// The settings this operation reads, as a SettingBit mask; both number operations share it.
constexpr unsigned kReads = SettingBit(Setting::AnchorAtDot) | SettingBit(Setting::StartValue) |
                            SettingBit(Setting::DigitPattern) | SettingBit(Setting::Prefix) |
                            SettingBit(Setting::Suffix) | SettingBit(Setting::CodePage);
// Five controls, exactly filling PanelPart::settingFields; both number buttons read the same ones.
constexpr std::array<SettingField, 5> kFields = {{
    {Setting::StartValue, "numberStartEdit"},
    {Setting::DigitPattern, "digitsCombo"},
    {Setting::Prefix, "numberPrefixEdit"},
    {Setting::Suffix, "numberSuffixEdit"},
    {Setting::AnchorAtDot, "numberAtDotCheck"},
}};

}  // namespace

// clang-format off
extern const Operation kNumberFront = {
    "--number-front", "number", {}, 0, kReads, true,
    "put a running number in front",
    "put prefix, running number and suffix in front (with --dot: just\n"
    "before the extension's dot); the first row in use gets the start\n"
    "value and each next one one more\n"
    "  --prefix A --number-front    report.txt, notes\n"
    "                           ->  A001report.txt, A002notes",
    {"numberFrontButton", "앞에 숫자 붙이기", 318, 64, 111, 25, 3, {}, kFields, nullptr},
    Number<Placement::Front>,
};

// Shares the family, settings and panel fields with kNumberFront; only the placement differs.
extern const Operation kNumberEnd = {
    "--number-end", "number", {}, 0, kReads, true,
    "put a running number at the end",
    "the same at the end; with --dot, just after the extension's dot,\n"
    "so the number goes between the dot and the extension\n"
    "  --digits 00 --prefix _ --number-end    notes  ->  notes_01\n"
    "  --dot --number-end           a.txt  ->  a.001txt  (after the dot)",
    {"numberEndButton", "뒤에 숫자 붙이기", 435, 64, 111, 25, 5, {}, kFields, nullptr},
    Number<Placement::End>,
};
// clang-format on

}  // namespace varnel
