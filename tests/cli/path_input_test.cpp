// SPDX-License-Identifier: GPL-3.0-or-later
// Paths read from standard input in blocks: every path comes back whole, wherever a block ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/PathInput.h"

namespace varnel {
namespace {

std::vector<std::string> PathsOf(const std::string& input, char terminator) {
  std::istringstream in(input);
  std::vector<std::string> paths;
  ReadPaths(in, terminator, [&](std::string_view path) { paths.emplace_back(path); });
  return paths;
}

std::string Joined(const std::vector<std::string>& paths, char terminator) {
  std::string input;
  for (const std::string& path : paths) input += path + terminator;
  return input;
}

// Enough paths of uneven lengths that many of them straddle the end of a block.
std::vector<std::string> ManyPaths() {
  std::vector<std::string> paths;
  for (int i = 0; i < 300'000; ++i)
    paths.push_back("dir/" + std::string(static_cast<std::size_t>(i % 37), 'a' + i % 26) +
                    std::to_string(i));
  return paths;
}

TEST(PathInputTest, EveryPathComesBackWhole) {
  struct Case {
    const char* what;
    std::string input;
    char terminator;
    std::vector<std::string> paths;
  };
  const std::vector<std::string> many = ManyPaths();
  const std::string huge(3 << 20, 'h');  // longer than a block, so the block grows
  const Case cases[] = {
      // Small inputs
      {"lines", "x/a\ny/b\n", '\n', {"x/a", "y/b"}},
      {"no final terminator", "x/a\ny/b", '\n', {"x/a", "y/b"}},
      {"nothing", "", '\n', {}},
      {"empty paths", "\n\n", '\n', {"", ""}},
      {"NUL-ended, line feeds kept", std::string("a\nb\0c\0", 6), '\0', {"a\nb", "c"}},
      // Past the end of a block
      {"many", Joined(many, '\0'), '\0', many},
      {"many, the last without terminator", Joined(many, '\n') + "end", '\n',
       [&] {
         std::vector<std::string> paths = many;
         paths.push_back("end");
         return paths;
       }()},
      {"one longer than a block", "a\n" + huge + "\nb\n", '\n', {"a", huge, "b"}},
      {"ending in one longer than a block", "a\n" + huge, '\n', {"a", huge}},
  };
  for (const Case& c : cases) EXPECT_EQ(PathsOf(c.input, c.terminator), c.paths) << c.what;
}

}  // namespace
}  // namespace varnel
