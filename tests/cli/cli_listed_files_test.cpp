// SPDX-License-Identifier: GPL-3.0-or-later
// varnel-cli renames the files listed and nothing else, however the list reaches them: through
// a folder that the same batch renames, or by two spellings of one path. Each case runs in a
// real folder whose files hold their own paths, previews, applies and undoes, and every file's
// content is checked at its expected path after each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempFolder.h"

namespace varnel::test {
namespace {

using namespace std::string_literals;

struct ListedCase {
  const char* title;
  Snapshot before;
  std::vector<std::string> args;  // run in the folder
  std::string input;              // on standard input
  int exitStatus;                 // of the preview and of the apply, which agree
  Snapshot after;
};

const ListedCase kListedCases[] = {
    // A row within a folder that the batch renames
    {"a swap of folders and a file in one",
     {{"A/", ""}, {"A/x", "A/x"}, {"B/", ""}, {"B/x", "B/x"}},
     {"--replace", "A", "Q", "--replace", "B", "A", "--replace", "Q", "B", "--replace", "x", "y",
      "--apply", "A", "B", "A/x"},
     "",
     0,
     {{"A/", ""}, {"A/x", "B/x"}, {"B/", ""}, {"B/y", "A/x"}}},
    {"a folder before its files, as find lists them",
     {{"photo/", ""},
      {"photo/photo.jpg", "photo/photo.jpg"},
      {"photo/sub/", ""},
      {"photo/sub/photo2.jpg", "photo/sub/photo2.jpg"}},
     {"--stdin", "-0", "--replace", "photo", "pic", "--apply"},
     "photo\0photo/photo.jpg\0photo/sub\0photo/sub/photo2.jpg\0"s,
     0,
     {{"pic/", ""},
      {"pic/pic.jpg", "photo/photo.jpg"},
      {"pic/sub/", ""},
      {"pic/sub/pic2.jpg", "photo/sub/photo2.jpg"}}},

    // One file by two spellings
    {"a and ./a",
     {{"a", "a"}},
     {"--replace", "a", "b", "--apply", "a", "./a"},
     "",
     1,
     {{"b", "a"}}},
    {"a doubled separator and a final one",
     {{"d/", ""}, {"d/a", "d/a"}},
     {"--replace", "a", "b", "--apply", "d/a", "d//a", "d/a/"},
     "",
     1,
     {{"d/", ""}, {"d/b", "d/a"}}},
    {"one folder by two spellings",
     {{"d/", ""}, {"d/a", "d/a"}},
     {"--replace", "a", "b", "--apply", "d/a", "d/../d/a"},
     "",
     1,
     {{"d/", ""}, {"d/b", "d/a"}}},
// On this disk, which minds case, A.txt is another file
#ifndef _WIN32
    {"a change of case onto another file",
     {{"a.txt", "a.txt"}, {"A.txt", "A.txt"}},
     {"--replace", "a", "A", "--apply", "a.txt"},
     "",
     1,
     {{"a.txt", "a.txt"}, {"A.txt", "A.txt"}}},
#endif
};

// The arguments without --apply: the preview of the same batch.
std::vector<std::string> PreviewArgs(const std::vector<std::string>& args) {
  std::vector<std::string> preview;
  for (const std::string& arg : args)
    if (arg != "--apply") preview.push_back(arg);
  return preview;
}

TEST(CliListedFilesTest, RenamesTheFilesListedAndNothingElse) {
  for (const ListedCase& c : kListedCases) {
    SCOPED_TRACE(c.title);
    TempFolder folder;
    folder.Create(c.before);
    CliPlace place;
    place.folder = folder.Path();
    const CliResult preview = RunCli(PreviewArgs(c.args), c.input, place);
    EXPECT_EQ(preview.exitStatus, c.exitStatus) << preview.out << preview.err;
    EXPECT_EQ(folder.Read(), c.before);
    const CliResult applied = RunCli(c.args, c.input, place);
    EXPECT_EQ(applied.exitStatus, c.exitStatus) << applied.out << applied.err;
    EXPECT_EQ(folder.Read(), c.after) << applied.out << applied.err;
    const CliResult undone = RunCli({"--undo"}, "", place);
    EXPECT_EQ(folder.Read(), c.before) << undone.out << undone.err;
  }
}

}  // namespace
}  // namespace varnel::test
