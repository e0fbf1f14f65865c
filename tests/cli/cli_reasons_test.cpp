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
  const FilesOnDisk files_{{"a.txt", "b.txt", "c1.txt", "c2.txt"}};
  const std::vector<std::string> batch_ = {"--replace", "a",      "b",      "--delete-digits", "--",
                                           "a.txt",     "c1.txt", "c2.txt", "gone.txt"};

  CliResult Run(std::vector<std::string> options) const {
    options.insert(options.end(), batch_.begin(), batch_.end());
    return RunCli(options, {}, files_.Place());
  }
  bool Exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::path(files_.Place().folder) / name);
  }
};

TEST_F(CliReasonsTest, PreviewMarksRowsThatWouldFailWithTheirReasonAndExitsOne) {
  const CliResult result = Run({});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out,
            "! a.txt -> b.txt (exists)\n"
            "* c1.txt -> c.txt\n"
            "! c2.txt -> c.txt (an earlier row takes this name)\n"
            "! gone.txt -> gone.txt (no such file)\n"
            "3 of 4 names change\n"
            "3 names would fail\n");
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(Exists("a.txt") && Exists("c1.txt") && Exists("c2.txt") && !Exists("c.txt"));
}

TEST_F(CliReasonsTest, ApplyGivesEachFailedRowItsReason) {
  const CliResult result = Run({"--no-journal", "--apply"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out,
            "X a.txt -> b.txt (exists)\n"
            "* c1.txt -> c.txt\n"
            "X c2.txt -> c.txt (an earlier row takes this name)\n"
            "X gone.txt -> gone.txt (no such file)\n"
            "1 of 4 renamed, 3 failed (X)\n");
  EXPECT_TRUE(Exists("a.txt") && Exists("b.txt") && Exists("c.txt") && Exists("c2.txt"));
}

TEST_F(CliReasonsTest, NulSeparatedOutputKeepsItsFieldsAndTellsTheReasonsOnStandardError) {
  const CliResult preview = Run({"-z"});
  EXPECT_EQ(preview.exitStatus, 1);
  EXPECT_EQ(preview.out, NulFields({"b.txt", "c.txt", "c.txt", "gone.txt"}));
  EXPECT_EQ(preview.err,
            "varnel-cli: a.txt -> b.txt: would fail: exists\n"
            "varnel-cli: c2.txt -> c.txt: would fail: an earlier row takes this name\n"
            "varnel-cli: gone.txt -> gone.txt: would fail: no such file\n");

  const CliResult applied = Run({"-z", "--no-journal", "--apply"});
  EXPECT_EQ(applied.exitStatus, 1);
  EXPECT_EQ(applied.out, NulFields({"X\tb.txt", "\tc.txt", "X\tc.txt", "X\tgone.txt"}));
  EXPECT_EQ(applied.err,
            "varnel-cli: a.txt -> b.txt: failed: exists\n"
            "varnel-cli: c2.txt -> c.txt: failed: an earlier row takes this name\n"
            "varnel-cli: gone.txt -> gone.txt: failed: no such file\n");
}

TEST(CliReasonsNamesTest, RefusedNamesSayWhy) {
  const FilesOnDisk files({"n.txt"});
  const std::string longText(300, 'x');
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{"--insert-end", longText}, "! n.txt -> n.txt" + longText + " (name too long)\n"},
      {{"--replace", "n", "d/"}, "! n.txt -> d/.txt (not in its folder)\n"},
      {{"--replace", "n.txt", ".."}, "! n.txt -> .. (not in its folder)\n"},
#ifdef _WIN32
      {{"--replace", "n", "d\\"}, "! n.txt -> 'd\\.txt' (not in its folder)\n"},
      {{"--insert-end", "."}, "! n.txt -> n.txt. (a name Windows does not keep)\n"},
      {{"--replace", "n", "nul"}, "! n.txt -> nul.txt (a name Windows does not keep)\n"},
#endif
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--", "n.txt"});
    const CliResult result = RunCli(args, {}, files.Place());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.out, c.line + "1 of 1 names change\n1 name would fail\n");
  }
}

// a1 -> a2 while a2 -> a3: the apply finishes the chain, so nothing would fail.
TEST(CliReasonsNamesTest, AChainTheApplyFinishesIsNoFailure) {
  const FilesOnDisk files({"a1", "a2"});
  const CliResult result =
      RunCli({"--delete-digits", "--start", "2", "--digits", "0", "--number-end", "--", "a1", "a2"},
             {}, files.Place());
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, "* a1 -> a2\n* a2 -> a3\n2 of 2 names change\n");
}

}  // namespace
}  // namespace varnel::test
