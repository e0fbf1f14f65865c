/*
 * Checks SplitPath against a table of paths. Each path is split under its own separators and code
 * page into a folder part, which keeps its trailing separator, and a name part. The cases show
 * that the split falls after the last separator byte, and that a 0x5C trail byte of a code page
 * 949 double-byte character does not split while the same bytes under UTF-8 do. A path with none
 * of the separators is all name. A second test checks the host's separators and, off Windows, that
 * default rules split a Linux path.
 */
#include "PathSplit.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

// One table row: the rules to split under, the path, and the folder and name expected; in every
// row folder followed by name gives back the path.
struct SplitCase {
  std::string_view separators;
  CodePage codePage;
  std::string path;
  std::string folder;
  std::string name;
};

// A code page 949 character whose second byte is 0x5C, the byte of "\".
const std::string kLeadThenBackslash = "\x95\x5C";

TEST(SplitPathTest, Table) {
  // Under "\\:" the colon is a separator too, so "C:a.jpg" splits after the drive letter; a Linux
  // path under Windows rules, or a Windows path under "/", stays whole as the name.
  const SplitCase cases[] = {
      // Windows paths
      {"\\:", CodePage::Cp949, "C:\\photos\\a.jpg", "C:\\photos\\", "a.jpg"},
      {"\\:", CodePage::Cp949, "C:\\photos\\trip", "C:\\photos\\", "trip"},
      {"\\:", CodePage::Cp949, "C:\\", "C:\\", ""},
      {"\\:", CodePage::Cp949, "C:a.jpg", "C:", "a.jpg"},
      {"\\:", CodePage::Cp949, "a.jpg", "", "a.jpg"},
      {"\\:", CodePage::Cp949, "", "", ""},
      {"\\:", CodePage::Cp949, "/home/u/a.jpg", "", "/home/u/a.jpg"},

      // A separator byte inside a double-byte character does not split
      {"\\:", CodePage::Cp949, "C:\\photos\\" + kLeadThenBackslash + ".jpg", "C:\\photos\\",
       kLeadThenBackslash + ".jpg"},
      {"\\:", CodePage::Cp949, "C:\\" + kLeadThenBackslash + "\\b", "C:\\" + kLeadThenBackslash + "\\",
       "b"},
      {"\\:", CodePage::Cp949, "C:\\" + kLeadThenBackslash, "C:\\", kLeadThenBackslash},
      {"\\:", CodePage::Cp949, kLeadThenBackslash + "\\", kLeadThenBackslash + "\\", ""},
      // ... but the same bytes under UTF-8 rules are a plain separator
      {"\\:", CodePage::Utf8, "C:\\photos\\" + kLeadThenBackslash + ".jpg",
       "C:\\photos\\" + kLeadThenBackslash, ".jpg"},

      // Linux paths
      {"/", CodePage::Utf8, "/home/u/photos/IMG_0001.jpg", "/home/u/photos/", "IMG_0001.jpg"},
      {"/", CodePage::Utf8, "/", "/", ""},
      {"/", CodePage::Utf8, "C:\\photos\\a.jpg", "", "C:\\photos\\a.jpg"},
      {"/", CodePage::Utf8, "/tmp/\xEC\x82\xAC\xEC\xA7\x84.jpg", "/tmp/", "\xEC\x82\xAC\xEC\xA7\x84.jpg"},
  };
  for (const SplitCase& c : cases) {
    const PathParts parts = SplitPath(c.path, PathRules{c.separators, c.codePage});
    // The path is printed with a failure so that the failing table row can be found.
    EXPECT_EQ(parts.folder, c.folder) << "path " << c.path;
    EXPECT_EQ(parts.name, c.name) << "path " << c.path;
  }
}

TEST(SplitPathTest, HostRules) {
#ifdef _WIN32
  EXPECT_EQ(HostPathSeparators(), "\\:");
#else
  EXPECT_EQ(HostPathSeparators(), "/");
  // Default-built rules must split this Linux path on "/" for the name to come out as "a.jpg".
  EXPECT_EQ(SplitPath("/home/u/a.jpg", PathRules{}).name, "a.jpg");
#endif
}

}  // namespace
}  // namespace varnel
