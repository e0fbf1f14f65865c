// SPDX-License-Identifier: GPL-3.0-or-later
// A folder's path after an apply or an undo moved a folder that holds it, shown as the user
// spelled the folder where the system's spelling differs only in separators.
#include "rename/FolderSpelling.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

struct SpellingCase {
  std::string now, given, resolved, shown;
};

TEST(FolderSpellingTest, Table) {
  const SpellingCase cases[] = {
      // Given as the system spells it
      {"/a/e/", "/a/d/", "/a/d/", "/a/e/"},
      {"/a/e/x/", "/a/d/x/", "/a/d/x/", "/a/e/x/"},

      // Given another way: the resolved form is what names the folder now
      {"/a/e/x/", "/b/link/x/", "/a/d/x/", "/a/e/x/"},
      {"/a/e/", "d/", "/a/d/", "/a/e/"},
      {"/a/e/", "/a/c/../d/", "/a/d/", "/a/e/"},

#ifdef _WIN32
      // The separators the user typed on Windows
      {"C:\\a\\renamed\\", "C:/a/d/", "C:\\a\\d\\", "C:/a/renamed/"},
      {"C:\\a\\renamed\\x\\", "C:/a\\d/x\\", "C:\\a\\d\\x\\", "C:/a\\renamed/x\\"},
      {"C:\\a\\renamed\\", "c:/a/d/", "C:\\a\\d\\", "C:\\a\\renamed\\"},
#else
      // A backslash is a byte of a name
      {"/a/e\\f/", "/a/d\\f/", "/a/d\\f/", "/a/e\\f/"},
#endif
  };
  for (const SpellingCase& c : cases)
    EXPECT_EQ(InSeparatorsOf(c.now, c.given, c.resolved), c.shown)
        << c.now << " given " << c.given << " resolved " << c.resolved;
}

}  // namespace
}  // namespace varnel
