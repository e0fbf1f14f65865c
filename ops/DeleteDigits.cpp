// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/Operation.h"

namespace varnel {

// clang-format off
extern const Operation kDeleteDigits = {
    "--delete-digits", "delete-digits", {}, 0, 0, false,
    "delete every digit",
    "delete every digit 0 to 9, in the extension too\n"
    "  --delete-digits              file01.mp3  ->  file.mp",
    {"deleteDigitsButton", "숫자 [0123456789] 삭제 하기", 12, 68, 169, 25, 20, {}, {},
     "삭제완료"},
    [](std::span<const std::string>, const SettingValues&) -> Renamer {
      return [](std::string_view name, std::string& out) {
        // No byte of a multi-byte character (UTF-8 or code page 949) lies in 0x30-0x39, so a
        // plain byte test never splits a character.
        out.clear();
        for (const char c : name)
          if (c < '0' || c > '9') out += c;
        return RowChange::Written;
      };
    },
};
// clang-format on

}  // namespace varnel
