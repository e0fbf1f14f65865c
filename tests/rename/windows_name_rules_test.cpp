// SPDX-License-Identifier: GPL-3.0-or-later
// The names that Windows refuses or would store as another name, checked on any system.
#include "rename/WindowsNameRules.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

using namespace std::string_literals;

struct NameCase {
  std::string name;
  bool refused;
};

TEST(WindowsNameRulesTest, Table) {
  const NameCase cases[] = {
      // Names Windows keeps as they are
      {"a.txt", false},
      {"사진 001.jpg", false},
      {".hidden", false},
      {"a.b.c", false},
      {" lead", false},
      {"a b", false},
      {"[x] (1) #2 %3 & ~ ' ; , = + { }", false},
      {"\x7f", false},

      // A trailing dot or blank, which Windows strips
      {"c.txt.", true},
      {"c.txt ", true},
      {"a. . ", true},
      {".", true},
      {"..", true},

      // Characters that Windows refuses
      {"a<b", true},
      {"a>b", true},
      {"a:b", true},
      {"a\"b", true},
      {"a|b", true},
      {"a?b", true},
      {"a*b", true},
      {"a\\b", true},
      {"a/b", true},
      {"tab\there", true},
      {"two\nlines", true},
      {"\x1f", true},
      {"a\0b"s, true},

      // Reserved device names, in any case, alone, before a dot or before blanks
      {"CON", true},
      {"con", true},
      {"Prn", true},
      {"aux", true},
      {"NUL", true},
      {"nul.txt", true},
      {"NUL.tar.gz", true},
      {"con .txt", true},
      {"COM1", true},
      {"com9.log", true},
      {"LPT1", true},
      {"lpt5.txt", true},
      {"COM0", true},
      {"COM\xC2\xB9", true},      // COM with a superscript 1
      {"lpt\xC2\xB3.txt", true},  // LPT with a superscript 3
      // ... but not names that only begin or end like one
      {"CONSOLE", false},
      {"icon", false},
      {"con_x.txt", false},
      {"COM10", false},
      {"LPT", false},
      {"COMx", false},
      {"x.con", false},
      {"COM\xC2\xB4", false},  // an acute accent, no superscript digit
  };
  for (const NameCase& c : cases) EXPECT_EQ(WindowsRefusesName(c.name), c.refused) << c.name;
}

}  // namespace
}  // namespace varnel
