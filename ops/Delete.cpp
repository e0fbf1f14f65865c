// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include "ops/NameOps.h"
#include "ops/Operation.h"
#include "ops/Wildcard.h"

namespace varnel {

// clang-format off
extern const Operation kDelete = {
    "--delete", "delete", {"PATTERN"}, 1, SettingBit(Setting::CodePage), false,
    "delete what PATTERN matches",
    "delete what PATTERN matches: a pattern matches a stretch of the name,\n"
    "\"*\" any run of characters, \"?\" one character (one byte with\n"
    "--codepage 949), any other character itself (case counts)\n"
    "  --delete ' (2)'              Report final (2).docx\n"
    "                           ->  Report final.docx\n"
    "  --delete '(*)'               song (1).mp3  ->  song .mp3\n"
    "  --delete 'a?'                a사진.jpg  ->  진.jpg",
    {"deleteButton", "삭제 하기", 221, 32, 70, 25, 2, {"deleteFindEdit"}, {}, "삭제완료"},
    [](std::span<const std::string> operands, const SettingValues& settings) -> Renamer {
      // The pattern is read into a matcher once, when the operation starts, using the code-page
      // setting. A shared_ptr lets every copy of the returned Renamer use that one matcher.
      auto matcher =
          std::make_shared<WildcardMatcher>(operands[0], MatchVariant::Delete, settings.Code());
      return [matcher](std::string_view name, std::string& out) {
        // out starts as a copy of the name because DeleteMatched edits in place. When nothing
        // matched, it returns false and the row is Kept, so this copy is never written.
        out.assign(name);
        return DeleteMatched(*matcher, out) ? RowChange::Written : RowChange::Kept;
      };
    },
};
// clang-format on

}  // namespace varnel
