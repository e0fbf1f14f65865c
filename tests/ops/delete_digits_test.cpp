// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/Operation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace varnel {
namespace {

TEST(DeleteDigits, Table) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      // Every ASCII digit goes, the extension's too.
      {"file01.txt", "file.txt"},
      {"song.mp3", "song.mp"},
      {"12345", ""},
      {"abc", "abc"},
      {"", ""},

      // Korean stays whole: code page 949 (사진 is BB E7 C1 F8) and UTF-8.
      {"2023-05-01 \xBB\xE7\xC1\xF8.jpg", "-- \xBB\xE7\xC1\xF8.jpg"},
      {"\xBB\xE7\xC1\xF8.jpg", "\xBB\xE7\xC1\xF8.jpg"},
      {"2023-05-01 사진.jpg", "-- 사진.jpg"},

      // Full-width digits are characters, not digit bytes: cp949 A3 B1, UTF-8 EF BC 91.
      {"a\xA3\xB1"
       "1",
       "a\xA3\xB1"},
      {"a１1", "a１"},
  };
  const auto operations = Operations();
  const auto deleteDigits =
      std::find_if(operations.begin(), operations.end(),
                   [](const Operation* operation) { return operation->word == "--delete-digits"; });
  ASSERT_NE(deleteDigits, operations.end());
  const Renamer rename = (*deleteDigits)->start({}, SettingValues());
  for (const Case& c : cases) {
    std::string out = "left over";
    EXPECT_EQ(rename(c.before, out), RowChange::Written) << c.before;
    EXPECT_EQ(out, c.after) << c.before;
  }
}

}  // namespace
}  // namespace varnel
