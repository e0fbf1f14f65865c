// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/RenameFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

namespace varnel {
namespace {

using namespace std::string_literals;

struct RenameCase {
  const char* title;
  Snapshot before;
  std::string from, to;  // names inside the folder; an empty name stands for an empty path
  bool renamed;
  Snapshot after;  // what the folder holds after a rename; a refusal must leave `before`
};

// With a name of 100 characters in it, a path longer than the 260 characters of MAX_PATH.
const std::string kLongFolder = std::string(200, 'd') + "/";

const RenameCase kRenameCases[] = {
    // Renames
    {"file to a free name", {{"a", "A"}}, "a", "b", true, {{"b", "A"}}},
    {"folder with its content",
     {{"d/", ""}, {"d/x", "X"}},
     "d",
     "e",
     true,
     {{"e/", ""}, {"e/x", "X"}}},
    {"a path longer than MAX_PATH",
     {{kLongFolder, ""}, {kLongFolder + std::string(100, 'a'), "A"}},
     kLongFolder + std::string(100, 'a'),
     kLongFolder + std::string(100, 'b'),
     true,
     {{kLongFolder, ""}, {kLongFolder + std::string(100, 'b'), "A"}}},
    {"Korean names",
     {{"사진.jpg", "A"}},
     "사진.jpg",
     "제주 사진.jpg",
     true,
     {{"제주 사진.jpg", "A"}}},
#ifndef _WIN32
    // Names that Windows cannot hold
    {"bytes that are not UTF-8",
     {{"\xff\xfe.txt", "A"}},
     "\xff\xfe.txt",
     "\xfe\xff.txt",
     true,
     {{"\xfe\xff.txt", "A"}}},
#endif
    {"into a folder that exists",
     {{"a", "A"}, {"sub/", ""}},
     "a",
     "sub/a",
     true,
     {{"sub/", ""}, {"sub/a", "A"}}},

    // The same item under its own name
    {"to the path it already has", {{"a", "A"}}, "a", "a", true, {{"a", "A"}}},
    {"to another spelling of its path", {{"a", "A"}}, "a", "./a", true, {{"a", "A"}}},
    {"folder to another spelling of its path", {{"d/", ""}}, "d", "./d", true, {{"d/", ""}}},

    // Refused: nothing changes
    {"onto an existing file", {{"a", "A"}, {"b", "B"}}, "a", "b", false, {}},
    {"onto an existing empty folder", {{"d/", ""}, {"e/", ""}}, "d", "e", false, {}},
    {"file onto an existing folder", {{"a", "A"}, {"e/", ""}}, "a", "e", false, {}},
    {"nothing at the old path", {{"b", "B"}}, "a", "c", false, {}},
    {"to the path it has, with nothing there", {}, "a", "a", false, {}},
    {"empty old path", {{"a", "A"}}, "", "b", false, {}},
    {"empty new path", {{"a", "A"}}, "a", "", false, {}},
    {"zero byte in the old name", {{"a", "A"}}, "a\0c"s, "b", false, {}},
    {"zero byte in the new name", {{"a", "A"}}, "a", "b\0c"s, false, {}},
    {"new name longer than NAME_MAX", {{"a", "A"}}, "a", std::string(300, 'n'), false, {}},
    {"into a folder that does not exist", {{"a", "A"}}, "a", "nope/a", false, {}},
};

TEST(RenameFileTest, Cases) {
  for (const RenameCase& c : kRenameCases) {
    SCOPED_TRACE(c.title);
    TempFolder folder;
    folder.Create(c.before);
    auto pathOf = [&](const std::string& name) { return name.empty() ? "" : folder.At(name); };
    EXPECT_EQ(RenameFile(pathOf(c.from), pathOf(c.to)), c.renamed);
    EXPECT_EQ(folder.Read(), c.renamed ? c.after : c.before);
  }
}

// Two hard links share the inode as a change of case would, but they are two names: renaming
// one onto the other would leave both and report a rename that did not happen.
TEST(RenameFileTest, RefusesAnotherLinkOfTheSameFile) {
  TempFolder folder;
  folder.Create({{"a", "A"}});
  std::filesystem::create_hard_link(PathFromUtf8(folder.At("a")), PathFromUtf8(folder.At("b")));
  EXPECT_FALSE(RenameFile(folder.At("a"), folder.At("b")));
  EXPECT_EQ(folder.Read(), (Snapshot{{"a", "A"}, {"b", "A"}}));
}

}  // namespace
}  // namespace varnel
