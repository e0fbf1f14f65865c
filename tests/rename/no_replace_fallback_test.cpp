// SPDX-License-Identifier: GPL-3.0-or-later
// The paths taken on file systems that refuse RENAME_NOREPLACE, called directly on a real folder.
#include "rename/NoReplaceFallback.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "TempFolder.h"

namespace varnel {
namespace {

using Fallback = bool (*)(const std::string&, const std::string&);

// Each call learns the traits of a folder of its own, as the first rename in a folder does.
bool AsideThenLink(const std::string& oldPath, const std::string& newPath) {
  FolderTraits traits;
  return MoveAsideThenLink(oldPath, newPath, traits);
}

bool ChosenFallback(const std::string& oldPath, const std::string& newPath) {
  FolderTraits traits;
  return RenameNoReplaceFallback(oldPath, newPath, traits);
}

struct FallbackCase {
  const char* title;
  Fallback fallback;
  Snapshot before;
  std::string from, to;
  bool renamed;
  Snapshot after;  // what the folder holds after a rename; a refusal must leave `before`
};

const FallbackCase kFallbackCases[] = {
    // Move aside, link, then unlink the aside name
    {"link: file to a free name", AsideThenLink, {{"a", "A"}}, "a", "b", true, {{"b", "A"}}},
    {"link: file onto a file", AsideThenLink, {{"a", "A"}, {"b", "B"}}, "a", "b", false, {}},
    {"link: nothing at the old path", AsideThenLink, {{"b", "B"}}, "a", "c", false, {}},

    // A placeholder folder, then rename over it
    {"placeholder: folder to a free name",
     PlaceholderThenRename,
     {{"d/", ""}, {"d/x", "X"}},
     "d",
     "e",
     true,
     {{"e/", ""}, {"e/x", "X"}}},
    {"placeholder: folder onto an empty folder",
     PlaceholderThenRename,
     {{"d/", ""}, {"e/", ""}},
     "d",
     "e",
     false,
     {}},
    {"placeholder: folder onto a file",
     PlaceholderThenRename,
     {{"d/", ""}, {"e", "E"}},
     "d",
     "e",
     false,
     {}},
    {"placeholder: nothing at the old path", PlaceholderThenRename, {}, "d", "e", false, {}},

    // Look, then rename
    {"check: folder to a free name",
     CheckThenRename,
     {{"d/", ""}, {"d/x", "X"}},
     "d",
     "e",
     true,
     {{"e/", ""}, {"e/x", "X"}}},
    {"check: folder onto an empty folder",
     CheckThenRename,
     {{"d/", ""}, {"e/", ""}},
     "d",
     "e",
     false,
     {}},
    {"check: file onto a file", CheckThenRename, {{"a", "A"}, {"b", "B"}}, "a", "b", false, {}},
    {"check: nothing at the old path", CheckThenRename, {{"b", "B"}}, "a", "c", false, {}},

    // The choice between them
    {"choice: file to a free name", ChosenFallback, {{"a", "A"}}, "a", "b", true, {{"b", "A"}}},
    {"choice: file onto a file", ChosenFallback, {{"a", "A"}, {"b", "B"}}, "a", "b", false, {}},
    {"choice: folder to a free name", ChosenFallback, {{"d/", ""}}, "d", "e", true, {{"e/", ""}}},
    {"choice: folder onto an empty folder",
     ChosenFallback,
     {{"d/", ""}, {"e/", ""}},
     "d",
     "e",
     false,
     {}},
    {"choice: nothing at the old path", ChosenFallback, {}, "a", "b", false, {}},
};

// The file systems the fallbacks meet: with hard links and inode numbers that follow them
// (bindfs), with an inode number made up for each name (sshfs), without hard links (rclone).
struct SeamCase {
  const char* title;
  bool numberEachName, refuseLinks;
};

const SeamCase kSeams[] = {
    {"links", false, false},
    {"a number for each name", true, false},
    {"no links", false, true},
};

TEST(NoReplaceFallbackTest, Cases) {
  for (const SeamCase& seam : kSeams)
    for (const FallbackCase& c : kFallbackCases) {
      SCOPED_TRACE(std::string(seam.title) + ": " + c.title);
      FallbackSeam().numberEachName = seam.numberEachName;
      FallbackSeam().refuseLinks = seam.refuseLinks;
      TempFolder folder;
      folder.Create(c.before);
      errno = 0;
      const bool renamed = c.fallback(folder.At(c.from), folder.At(c.to));
      const int err = errno;
      EXPECT_EQ(renamed, c.renamed);
      if (c.before.contains(c.to) || c.before.contains(c.to + "/")) {
        EXPECT_EQ(err, EEXIST);
      }
      EXPECT_EQ(folder.Read(), c.renamed ? c.after : c.before);
      FallbackSeam() = {};
    }
}

// A file system that refuses a rename over a folder (FAT through FUSE) still renames a folder
// whose new name is free, and refuses one whose new name is taken.
TEST(NoReplaceFallbackTest, AFolderGoesWhereARenameOverAFolderIsRefused) {
  FallbackSeam().refuseRenameOverFolder = true;
  TempFolder folder;
  folder.Create({{"d/", ""}, {"d/x", "X"}, {"f", "F"}});
  EXPECT_TRUE(PlaceholderThenRename(folder.At("d"), folder.At("e")));
  errno = 0;
  EXPECT_FALSE(PlaceholderThenRename(folder.At("e"), folder.At("f")));
  EXPECT_EQ(errno, EEXIST);
  FallbackSeam() = {};
  EXPECT_EQ(folder.Read(), (Snapshot{{"e/", ""}, {"e/x", "X"}, {"f", "F"}}));
}

// Another process acts at one moment between the fallback's steps; whatever it does, no file
// is lost and the result says where the renamed item is.
struct RaceCase {
  const char* title;
  Snapshot before;
  std::string from, to;
  FallbackMoment when;
  std::function<void(const TempFolder&)> racer;
  bool renamed;
  Snapshot after;
};

// What another process does: puts a file of its own at name by renaming it there.
void PutFile(const TempFolder& folder, const std::string& name, const std::string& content) {
  std::ofstream(folder.At(".racer")) << content;
  std::filesystem::rename(folder.At(".racer"), folder.At(name));
}

const RaceCase kRaceCases[] = {
    // A file: link, move aside, check, remove the aside name
    {"the old name is taken over after the link",
     {{"a", "A"}},
     "a",
     "b",
     FallbackMoment::AfterLink,
     [](const TempFolder& f) { PutFile(f, "a", "R"); },
     true,
     {{"a", "R"}, {"b", "A"}}},
    {"the new name is taken over after the link",
     {{"a", "A"}},
     "a",
     "b",
     FallbackMoment::AfterLink,
     [](const TempFolder& f) { PutFile(f, "b", "R"); },
     false,
     {{"a", "A"}, {"b", "R"}}},
    {"the old name is removed after the link",
     {{"a", "A"}},
     "a",
     "b",
     FallbackMoment::AfterLink,
     [](const TempFolder& f) { std::filesystem::remove(f.At("a")); },
     true,
     {{"b", "A"}}},
    {"a file appears at the old name after the move aside",
     {{"a", "A"}},
     "a",
     "b",
     FallbackMoment::AfterMoveAside,
     [](const TempFolder& f) { PutFile(f, "a", "R"); },
     true,
     {{"a", "R"}, {"b", "A"}}},
    {"the new name is taken over after the move aside",
     {{"a", "A"}},
     "a",
     "b",
     FallbackMoment::AfterMoveAside,
     [](const TempFolder& f) { PutFile(f, "b", "R"); },
     false,
     {{"a", "A"}, {"b", "R"}}},

    // A folder: placeholder, then rename over it
    {"a file takes the placeholder's place",
     {{"d/", ""}, {"d/x", "X"}},
     "d",
     "e",
     FallbackMoment::AfterPlaceholder,
     [](const TempFolder& f) {
       std::filesystem::remove(f.At("e"));
       PutFile(f, "e", "R");
     },
     false,
     {{"d/", ""}, {"d/x", "X"}, {"e", "R"}}},
    {"a file is put into the placeholder",
     {{"d/", ""}, {"d/x", "X"}},
     "d",
     "e",
     FallbackMoment::AfterPlaceholder,
     [](const TempFolder& f) { std::ofstream(f.At("e/y")) << "Y"; },
     false,
     {{"d/", ""}, {"d/x", "X"}, {"e/", ""}, {"e/y", "Y"}}},
};

class FallbackRaceTest : public ::testing::Test {
 protected:
  void TearDown() override { FallbackSeam() = {}; }
};

TEST_F(FallbackRaceTest, NothingIsLost) {
  for (const RaceCase& c : kRaceCases) {
    SCOPED_TRACE(c.title);
    TempFolder folder;
    folder.Create(c.before);
    int raced = 0;
    FallbackSeam().racer = [&](FallbackMoment moment) {
      if (moment == c.when && raced++ == 0) c.racer(folder);
    };
    EXPECT_EQ(ChosenFallback(folder.At(c.from), folder.At(c.to)), c.renamed);
    EXPECT_GE(raced, 1);  // once a way: the way back passes the same moment
    EXPECT_EQ(folder.Read(), c.after);
  }
}

// Linux link() does not follow a symlink, so the link itself is renamed, not its target.
TEST_F(FallbackRaceTest, ASymlinkIsRenamedItself) {
  TempFolder folder;
  folder.Create({{"t", "T"}});
  ASSERT_EQ(symlink("t", folder.At("s").c_str()), 0);
  EXPECT_TRUE(ChosenFallback(folder.At("s"), folder.At("u")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.At("u")));
  EXPECT_EQ(folder.Read(), (Snapshot{{"t", "T"}, {"u", "T"}}));
}

}  // namespace
}  // namespace varnel
