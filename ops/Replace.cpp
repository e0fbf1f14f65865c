// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include "ops/NameOps.h"
#include "ops/Operation.h"
#include "ops/Wildcard.h"

namespace varnel {

// clang-format off
extern const Operation kReplace = {
    "--replace", "replace", {"PATTERN", "TEXT"}, 2, SettingBit(Setting::CodePage), true,
    "replace what PATTERN matches by TEXT",
    "put TEXT in place of every match of PATTERN; an empty PATTERN or\n"
    "TEXT changes nothing\n"
    "  --replace IMG_ photo_        IMG_001.jpg  ->  photo_001.jpg\n"
    "  --replace 사진 photo         사진_01.jpg  ->  photo_01.jpg",
    {"replaceButton", "바꾸기", 221, 133, 70, 25, 13, {"replaceFindEdit", "replaceWithEdit"}, {},
     "바꾸기 완료"},
    [](std::span<const std::string> operands, const SettingValues& settings) -> Renamer {
      // The pattern is read once per run in the Replace variant with the code-page setting, and
      // the matcher is shared by all copies of the Renamer.
      auto matcher =
          std::make_shared<WildcardMatcher>(operands[0], MatchVariant::Replace, settings.Code());
      return [matcher, replacement = operands[1]](std::string_view name, std::string& out) {
        // False for an empty replacement or no match makes the row Kept and unwritten. A result
        // past kMaxNameBytes throws NameTooLongError instead.
        return ReplaceMatched(*matcher, name, out, replacement) ? RowChange::Written
                                                                : RowChange::Kept;
      };
    },
};
// clang-format on

}  // namespace varnel
