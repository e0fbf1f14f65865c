// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameOps.h"
#include "ops/Operation.h"

namespace varnel {
namespace {

// One Renamer per Placement. The operand text, the dot flag and the code page are copied into the
// lambda at start, so each row uses the values read once before any row.
template <Placement where>
Renamer Insert(std::span<const std::string> operands, const SettingValues& settings) {
  return [text = operands[0], atDot = settings.Flag(Setting::AnchorAtDot), cp = settings.Code()](
             std::string_view name, std::string& out) {
    // InsertAt may throw NameTooLongError, which leaves out unchanged.
    out = InsertAt(name, text, where, atDot, cp);
    return RowChange::Written;
  };
}

constexpr unsigned kReads = SettingBit(Setting::AnchorAtDot) | SettingBit(Setting::CodePage);
// Ties the AnchorAtDot setting to the panel check box used by both insert operations.
constexpr SettingField kAtDot = {Setting::AnchorAtDot, "insertAtDotCheck"};

}  // namespace

// clang-format off
extern const Operation kInsertFront = {
    "--insert-front", "insert", {"TEXT"}, 1, kReads, true,
    "put TEXT in front of the name",
    "put TEXT in front of the name, or with --dot just before the dot of\n"
    "the extension\n"
    "  --dot --insert-front _v2     report.txt  ->  report_v2.txt",
    {"insertFrontButton", "앞에 삽입", 221, 173, 70, 25, 14, {"insertTextEdit"}, {kAtDot},
     nullptr},
    Insert<Placement::Front>,
};

// Shares the "insert" family, the operand edit "insertTextEdit" and the dot check box with
// kInsertFront; only the placement differs.
extern const Operation kInsertEnd = {
    "--insert-end", "insert", {"TEXT"}, 1, kReads, true,
    "put TEXT at the end of the name",
    "put TEXT at the end, or with --dot just after the extension's dot\n"
    "  --insert-end .bak            report.txt  ->  report.txt.bak",
    {"insertEndButton", "뒤에 삽입", 221, 202, 70, 25, 15, {"insertTextEdit"}, {kAtDot}, nullptr},
    Insert<Placement::End>,
};
// clang-format on

}  // namespace varnel
