// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/Operation.h"

namespace varnel {

// clang-format off
extern const Operation kRevert = {
    "--revert", "revert", {}, 0, 0, false,
    "set every new name back to the listed name",
    "set every new name back to the file's name as listed\n"
    "  --replace a b --revert       abc  ->  abc",
    {"revertButton", "원본 파일명으로 되돌리기", 310, 159, 247, 25, 10, {}, {}, nullptr},
    [](std::span<const std::string>, const SettingValues&) -> Renamer {
      // Neither name nor out is touched; Listed tells the caller to use the name the file was
      // listed with. So in "--replace a b --revert", the later step brings back "abc".
      return [](std::string_view, std::string&) { return RowChange::Listed; };
    },
};
// clang-format on

}  // namespace varnel
