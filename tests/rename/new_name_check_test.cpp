// SPDX-License-Identifier: GPL-3.0-or-later
// The new names refused before any rename, under the rules of Linux and of Windows alike.
#include "rename/NewNameCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

constexpr NewNameRules kLinux{"/", false};
constexpr NewNameRules kWindows{"\\/", true};

struct CheckCase {
  NewNameRules rules;
  std::string name;
  NameRefusal refusal;
};

TEST(NewNameCheckTest, Table) {
  const CheckCase cases[] = {
      // Names of their own
      {kLinux, "a.txt", NameRefusal::None},
      {kWindows, "a.txt", NameRefusal::None},
      {kWindows, "사진 001.jpg", NameRefusal::None},
      {kLinux, "...", NameRefusal::None},

      // Separators
      {kLinux, "a/b", NameRefusal::Separator},
      {kWindows, "a/b", NameRefusal::Separator},
      {kWindows, "a\\b", NameRefusal::Separator},
      {kLinux, "a\\b", NameRefusal::None},

      // The folder itself and its parent
      {kLinux, ".", NameRefusal::DotName},
      {kLinux, "..", NameRefusal::DotName},
      {kWindows, "..", NameRefusal::DotName},

      // What Windows refuses or changes, refused there only
      {kWindows, "c.txt.", NameRefusal::WindowsName},
      {kLinux, "c.txt.", NameRefusal::None},
      {kWindows, "c.txt ", NameRefusal::WindowsName},
      {kWindows, "NUL.txt", NameRefusal::WindowsName},
      {kLinux, "NUL.txt", NameRefusal::None},
      {kWindows, "a:b", NameRefusal::WindowsName},
      {kLinux, "a:b", NameRefusal::None},
      {kWindows, "tab\there", NameRefusal::WindowsName},
  };
  for (const CheckCase& c : cases)
    EXPECT_EQ(CheckNewName(c.name, c.rules), c.refusal)
        << c.name << (c.rules.windowsNames ? " (Windows)" : " (Linux)");
}

TEST(NewNameCheckTest, HostRules) {
#ifdef _WIN32
  EXPECT_EQ(HostNewNameRules().separators, "\\/");
  EXPECT_TRUE(HostNewNameRules().windowsNames);
#else
  EXPECT_EQ(HostNewNameRules().separators, "/");
  EXPECT_FALSE(HostNewNameRules().windowsNames);
#endif
}

}  // namespace
}  // namespace varnel
