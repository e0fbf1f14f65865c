// SPDX-License-Identifier: GPL-3.0-or-later
// Rows that would fail, or failed, and why: the preview's "!" lines, the reasons after --apply,
// the -z reason lines on standard error, and the exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliProcess.h"
#include "FilesOnDisk.h"

namespace varnel::test {
namespace {

// a.txt would take the name of a file outside the batch, c2.txt the name c1.txt takes, and
// gone.txt is no longer there; c1.txt goes.
class CliReasonsTest : public ::testing::Test {
 protected:
  // The four files made fresh for each test; b.txt is on disk but outside the batch, so a.txt ->
  // b.txt is refused with "exists", and c.txt is absent before the apply.
  const FilesOnDisk files_{{"a.txt", "b.txt", "c1.txt", "c2.txt"}};
  // --replace a b turns a.txt into b.txt, and --delete-digits turns both c1.txt and c2.txt into
  // c.txt. The "--" ends the options, so the four names after it are rows 1 to 4 in this order,
  // which is why c2.txt's reason names row 2.
  const std::vector<std::string> batch_ = {"--replace", "a",      "b",      "--delete-digits", "--",
                                           "a.txt",     "c1.txt", "c2.txt", "gone.txt"};

  // The caller's options go before the batch and its "--", so words such as -z or --apply are
  // still read as options; nothing is given on standard input.
  CliResult Run(std::vector<std::string> options) const {
    options.insert(options.end(), batch_.begin(), batch_.end());
    return RunCli(options, {}, files_.Place());
  }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::path(files_.Place().folder) / name);
  }
};

// A row whose new name differs counts as changing: a.txt, c1.txt and c2.txt make 3 of 4, while
// gone.txt keeps its name yet still fails. "*" marks a change that would succeed and "!" one that
// would fail.
TEST_F(CliReasonsTest, PreviewMarksRowsThatWouldFailWithTheirReasonAndExitsOne) {
  const CliResult result = Run({});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out,
            "! a.txt -> b.txt (exists: another file has this name)\n"
            "* c1.txt -> c.txt\n"
            "! c2.txt -> c.txt (twice: row 2 has the same new name)\n"
            "! gone.txt -> gone.txt (no such file)\n"
            "3 of 4 names change\n"
            "3 names would fail\n");
  EXPECT_EQ(result.err, "");
  // The preview leaves the disk as it was: no c.txt yet.
  EXPECT_TRUE(Exists("a.txt") && Exists("c1.txt") && Exists("c2.txt") && !Exists("c.txt"));
}

TEST_F(CliReasonsTest, ApplyGivesEachFailedRowItsReason) {
  const CliResult result = Run({"--no-journal", "--apply"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out,
            "X a.txt -> b.txt (exists: another file has this name)\n"
            "* c1.txt -> c.txt\n"
            "X c2.txt -> c.txt (twice: row 2 has the same new name)\n"
            "X gone.txt -> gone.txt (no such file)\n"
            "1 of 4 renamed, 3 failed (X)\n");
  // Only row 2 moved, so c.txt now exists while a.txt and c2.txt stay and b.txt is untouched,
  // matching "1 of 4 renamed".
  EXPECT_TRUE(Exists("a.txt") && Exists("b.txt") && Exists("c.txt") && Exists("c2.txt"));
}

TEST_F(CliReasonsTest, NulSeparatedOutputKeepsItsFieldsAndTellsTheReasonsOnStandardError) {
  const CliResult preview = Run({"-z"});
  EXPECT_EQ(preview.exitStatus, 1);
  // With -z, standard output holds only the new names in row order, including those of rows that
  // would fail; the reasons move to standard error with "would fail:".
  EXPECT_EQ(preview.out, NulFields({"b.txt", "c.txt", "c.txt", "gone.txt"}));
  EXPECT_EQ(preview.err,
            "varnel-cli: a.txt -> b.txt: would fail: exists: another file has this name\n"
            "varnel-cli: c2.txt -> c.txt: would fail: twice: row 2 has the same new name\n"
            "varnel-cli: gone.txt -> gone.txt: would fail: no such file\n");

  const CliResult applied = Run({"-z", "--no-journal", "--apply"});
  EXPECT_EQ(applied.exitStatus, 1);
  // After the apply each field is a mark, a tab and the new name; the mark is "X" for a failed row
  // and empty for row 2, which succeeded.
  EXPECT_EQ(applied.out, NulFields({"X\tb.txt", "\tc.txt", "X\tc.txt", "X\tgone.txt"}));
  EXPECT_EQ(applied.err,
            "varnel-cli: a.txt -> b.txt: failed: exists: another file has this name\n"
            "varnel-cli: c2.txt -> c.txt: failed: twice: row 2 has the same new name\n"
            "varnel-cli: gone.txt -> gone.txt: failed: no such file\n");
}

TEST(CliReasonsNamesTest, RefusedNamesSayWhy) {
  const FilesOnDisk files({"n.txt"});
  // Appended to n.txt, 300 characters make a name longer than the usual file system limit for one
  // name.
  const std::string longText(300, 'x');
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"--insert-end", longText}, "! n.txt -> n.txt" + longText + " (name too long)\n"},
      {{"--replace", "n", "d/"}, "! n.txt -> d/.txt (would hold /)\n"},
      {{"--replace", "n.txt", ".."}, "! n.txt -> .. (\"..\" names a folder, not a file)\n"},
#ifdef _WIN32
      {{"--replace", "n", "d\\"}, "! n.txt -> 'd\\.txt' (would hold \\)\n"},
      {{"--insert-end", "."}, "! n.txt -> n.txt. (a name Windows does not keep)\n"},
      {{"--replace", "n", "nul"}, "! n.txt -> nul.txt (a name Windows does not keep)\n"},
#endif
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // The file name follows "--", so a value such as ".." or "d/" given to the option is never
    // read as a row.
    args.insert(args.end(), {"--", "n.txt"});
    const CliResult result = RunCli(args, {}, files.Place());
    EXPECT_EQ(result.exitStatus, 1);
    // Each case is one refused row: exit 1 and the singular "1 name would fail".
    EXPECT_EQ(result.out, c.line + "1 of 1 names change\n1 name would fail\n");
  }
}

// A reason that lies with another row names it, as the rows are numbered: the Nth line.
TEST(CliReasonsNamesTest, AReasonNamesTheRowItLiesWith) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> args;
    std::string lines;  // of the preview, the count left out; with --apply "!" becomes "X"
  };
  // In the first case --replace a b leaves "b" as it is, so row 2 keeps the name b and row 1
  // cannot take it. In the fourth case b -> c is refused because c is outside the batch, so b
  // stays and a -> b fails, naming row 2.
  const Case cases[] = {
      // A file that keeps its name, or cannot move, keeps it taken
      {{"a", "b"},
       {"--replace", "a", "b", "a", "b"},
       "! a -> b (exists: the file of row 2 cannot give up this name)\n"
       "  b -> b\n"},
      {{"left.txt", "right.txt"},
       {"--replace", "left", "right", "left.txt", "right.txt"},
       "! left.txt -> right.txt (exists: the file of row 2 cannot give up this name)\n"
       "  right.txt -> right.txt\n"},
      {{"a", "b"},
       {"--replace", "a", "b", "b", "a"},
       "  b -> b\n"
       "! a -> b (exists: the file of row 1 cannot give up this name)\n"},
      {{"a", "b", "c"},
       {"--replace", "b", "c", "--replace", "a", "b", "a", "b"},
       "! a -> b (exists: the file of row 2 cannot give up this name)\n"
       "! b -> c (exists: another file has this name)\n"},

      // Twice
      {{"a1", "a2"},
       {"--delete-digits", "a1", "a2"},
       "* a1 -> a\n"
       "! a2 -> a (twice: row 1 has the same new name)\n"},
      {{"a"},
       {"--insert-end", "x", "a", "a"},
       "* a -> ax\n"
       "! a -> ax (twice: row 1 renames the same file)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const FilesOnDisk files(c.files);
    const CliResult preview = RunCli(c.args, {}, files.Place());
    EXPECT_EQ(preview.exitStatus, 1);
    // Only the start is compared, because the count lines after the rows are left out of the
    // expected text.
    EXPECT_EQ(preview.out.substr(0, c.lines.size()), c.lines);

    std::vector<std::string> apply = {"--no-journal", "--apply"};
    apply.insert(apply.end(), c.args.begin(), c.args.end());
    std::string applied = c.lines;
    // The loop steps from one line start to the next. Since every expected text ends with a
    // newline, the last step lands on size() and the loop stops. Only a leading "!" becomes "X";
    // lines such as "  b -> b" are left as they are.
    for (std::size_t at = 0; at < applied.size(); at = applied.find('\n', at) + 1)
      if (applied[at] == '!') applied[at] = 'X';
    const CliResult result = RunCli(apply, {}, files.Place());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out.substr(0, applied.size()), applied);
  }
}

// a1 -> a2 while a2 -> a3: the apply finishes the chain, so nothing would fail.
TEST(CliReasonsNamesTest, AChainTheApplyFinishesIsNoFailure) {
  const FilesOnDisk files({"a1", "a2"});
  // --delete-digits makes both names "a", and --number-end then adds a counter from 2: a1 -> a2
  // and a2 -> a3. The name a2 is freed by row 2 during the apply.
  const CliResult result =
      RunCli({"--delete-digits", "--start", "2", "--digits", "0", "--number-end", "--", "a1", "a2"},
             {}, files.Place());
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, "* a1 -> a2\n* a2 -> a3\n2 of 2 names change\n");
}

}  // namespace
}  // namespace varnel::test
