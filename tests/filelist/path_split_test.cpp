// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/PathSplit.h"

#include "filelist/PathClean.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

struct SplitCase {
  PathRules rules;
  std::string path;
  std::string folder;
  std::string name;
};

// "\" and ":" anywhere, in code page 949: the rule of the ANSI Windows program.
constexpr PathRules kAnsiRules{"\\:", CodePage::Cp949, false};
constexpr PathRules kAnsiRulesUtf8{"\\:", CodePage::Utf8, false};
constexpr PathRules kLinuxRules{"/", CodePage::Utf8, false};
// Windows with UTF-8 names: "\" and "/", and ":" after a drive letter only.
constexpr PathRules kWindowsRules{"\\/", CodePage::Utf8, true};

// A code page 949 character whose second byte is 0x5C, the byte of "\".
const std::string kLeadThenBackslash = "\x95\x5C";

TEST(SplitPathTest, Table) {
  const SplitCase cases[] = {
      // The ANSI program's paths
      {kAnsiRules, "C:\\photos\\a.jpg", "C:\\photos\\", "a.jpg"},
      {kAnsiRules, "C:\\photos\\trip", "C:\\photos\\", "trip"},
      {kAnsiRules, "C:\\", "C:\\", ""},
      {kAnsiRules, "C:a.jpg", "C:", "a.jpg"},
      {kAnsiRules, "a.jpg", "", "a.jpg"},
      {kAnsiRules, "", "", ""},
      {kAnsiRules, "/home/u/a.jpg", "", "/home/u/a.jpg"},

      // A separator byte inside a double-byte character does not split
      {kAnsiRules, "C:\\photos\\" + kLeadThenBackslash + ".jpg", "C:\\photos\\",
       kLeadThenBackslash + ".jpg"},
      {kAnsiRules, "C:\\" + kLeadThenBackslash + "\\b", "C:\\" + kLeadThenBackslash + "\\", "b"},
      {kAnsiRules, "C:\\" + kLeadThenBackslash, "C:\\", kLeadThenBackslash},
      {kAnsiRules, kLeadThenBackslash + "\\", kLeadThenBackslash + "\\", ""},
      // ... but the same bytes under UTF-8 rules are a plain separator
      {kAnsiRulesUtf8, "C:\\photos\\" + kLeadThenBackslash + ".jpg",
       "C:\\photos\\" + kLeadThenBackslash, ".jpg"},

      // Windows paths with UTF-8 names
      {kWindowsRules, "C:\\photos\\a.jpg", "C:\\photos\\", "a.jpg"},
      {kWindowsRules, "C:/photos/a.jpg", "C:/photos/", "a.jpg"},
      {kWindowsRules, "C:\\photos/trip\\a.jpg", "C:\\photos/trip\\", "a.jpg"},
      {kWindowsRules, "C:\\photos\\trip", "C:\\photos\\", "trip"},
      {kWindowsRules, "c:\\", "c:\\", ""},
      {kWindowsRules, "C:a.jpg", "C:", "a.jpg"},
      {kWindowsRules, "z:", "z:", ""},
      {kWindowsRules, "\\\\server\\share\\a.jpg", "\\\\server\\share\\", "a.jpg"},
      {kWindowsRules, "\\\\?\\C:\\long\\a.jpg", "\\\\?\\C:\\long\\", "a.jpg"},
      {kWindowsRules, "D:\\사진\\제주.jpg", "D:\\사진\\", "제주.jpg"},
      {kWindowsRules, "a.jpg", "", "a.jpg"},
      {kWindowsRules, "", "", ""},
      // ... where a colon elsewhere separates nothing
      {kWindowsRules, "a.txt:stream", "", "a.txt:stream"},
      {kWindowsRules, "C:\\d\\a:b", "C:\\d\\", "a:b"},
      {kWindowsRules, "1:a", "", "1:a"},
      {kWindowsRules, ":a", "", ":a"},

      // Linux paths
      {kLinuxRules, "/home/u/photos/IMG_0001.jpg", "/home/u/photos/", "IMG_0001.jpg"},
      {kLinuxRules, "/", "/", ""},
      {kLinuxRules, "C:\\photos\\a.jpg", "", "C:\\photos\\a.jpg"},
      {kLinuxRules, "/tmp/\xEC\x82\xAC\xEC\xA7\x84.jpg", "/tmp/", "\xEC\x82\xAC\xEC\xA7\x84.jpg"},
  };
  for (const SplitCase& c : cases) {
    const PathParts parts = SplitPath(c.path, c.rules);
    EXPECT_EQ(parts.folder, c.folder) << "path " << c.path;
    EXPECT_EQ(parts.name, c.name) << "path " << c.path;
  }
}

struct CleanCase {
  PathRules rules;
  std::string path;
  std::string clean;  // empty: clean already
};

TEST(CleanPathTest, Table) {
  const CleanCase cases[] = {
      // Clean already
      {kLinuxRules, "a", ""},
      {kLinuxRules, "/home/u/a.jpg", ""},
      {kLinuxRules, "/", ""},
      {kLinuxRules, "", ""},
      {kLinuxRules, "../a", ""},
      {kLinuxRules, "a/../b", ""},
      {kLinuxRules, ".a/b.", ""},

      // What names nothing goes
      {kLinuxRules, "./a", "a"},
      {kLinuxRules, "a//b", "a/b"},
      {kLinuxRules, "a/./b", "a/b"},
      {kLinuxRules, "photos/", "photos"},
      {kLinuxRules, "photos//", "photos"},
      {kLinuxRules, "/home//u/./a.jpg", "/home/u/a.jpg"},
      {kLinuxRules, "./", "."},
      {kLinuxRules, "a/.", "a"},
      // A network path's two separators stay
      {kLinuxRules, "//srv/a", ""},
      {kWindowsRules, "\\\\server\\share\\\\a.jpg", "\\\\server\\share\\a.jpg"},
      {kWindowsRules, "C:\\photos\\", "C:\\photos"},
      {kWindowsRules, "C:\\", ""},
      {kWindowsRules, "C:.\\a", "C:a"},
      {kWindowsRules, "C:/photos\\.\\a.jpg", "C:/photos\\a.jpg"},
      // A separator byte inside a double-byte character is part of the name
      {kAnsiRules, "C:\\" + kLeadThenBackslash + "\\", "C:\\" + kLeadThenBackslash},
      {kAnsiRules, "C:\\" + kLeadThenBackslash + "a", ""},
  };
  for (const CleanCase& c : cases) {
    const std::optional<std::string> clean = CleanPath(c.path, c.rules);
    EXPECT_EQ(clean.value_or(""), c.clean) << "path " << c.path;
  }
}

TEST(SplitPathTest, HostRules) {
#ifdef _WIN32
  EXPECT_EQ(HostPathSeparators(), "\\/");
  EXPECT_TRUE(HostDriveColon());
  EXPECT_EQ(SplitPath("C:/photos/a.jpg", PathRules{}).name, "a.jpg");
#else
  EXPECT_EQ(HostPathSeparators(), "/");
  EXPECT_FALSE(HostDriveColon());
  EXPECT_EQ(SplitPath("/home/u/a.jpg", PathRules{}).name, "a.jpg");
#endif
}

}  // namespace
}  // namespace varnel
