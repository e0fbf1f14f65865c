// SPDX-License-Identifier: GPL-3.0-or-later
// varnel-cli --apply on real folders: what lands on disk, the outcome it prints, its exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempFolder.h"

namespace varnel::test {
namespace {

// Each test gets a fresh TempFolder, and every helper names files by plain concatenation onto
// folder_, so the tests rely on that path ending in a separator.
class CliApplyTest : public ::testing::Test {
 protected:
  // Creates a file holding its own name, so that a test can tell which file ended up where.
  std::string MakeFile(const std::string& name) {
    // Create takes name-to-content pairs, and here the content is the name itself.
    temp_.Create({{name, name}});
    return folder_ + name;
  }
  std::string Contents(const std::string& name) {
    // Binary mode compares bytes exactly; a missing file gives an empty string, because the failed
    // stream yields no characters.
    std::ifstream file(PathFromUtf8(folder_ + name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  bool Exists(const std::string& name) {
    return std::filesystem::exists(PathFromUtf8(folder_ + name));
  }

  TempFolder temp_;
  // Members are built in declaration order, so temp_ must stay above folder_ for its path to exist
  // when it is read.
  const std::string folder_ = temp_.Path();
};

TEST_F(CliApplyTest, CollisionMarksTheRowKeepsBothFilesAndExitsOne) {
  const std::string a = MakeFile("a.txt");
  MakeFile("b.txt");
  const std::string c = MakeFile("c.txt");
  // The "--" ends the options, so everything after it is taken as a path.
  const CliResult result =
      RunCli({"-z", "--replace", "a", "b", "--replace", "c", "d", "--apply", "--", a, c});
  // One failed row is enough for exit status 1, even though c.txt was renamed.
  EXPECT_EQ(result.exitStatus, 1);
  // With -z, each row is a NUL-ended field: the mark ("X" or empty), a tab, and the new name.
  EXPECT_EQ(result.out, NulFields({"X\tb.txt", "\td.txt"}));
  EXPECT_EQ(Contents("a.txt"), "a.txt");
  EXPECT_EQ(Contents("b.txt"), "b.txt");
  EXPECT_EQ(Contents("d.txt"), "c.txt");
  EXPECT_FALSE(Exists("c.txt"));
}

TEST_F(CliApplyTest, HumanOutcomeMarksFailedRenamedAndUnchangedRows) {
  const std::string a = MakeFile("a.txt");
  MakeFile("b.txt");
  const std::string c = MakeFile("c.txt");
  const std::string keep = MakeFile("keep.png");
  // The human report marks failed rows "X", renamed rows "*" and rows whose name does not change
  // with two spaces; keep.png counts among the 3 rows but is neither renamed nor failed.
  const CliResult result =
      RunCli({"--replace", "a", "b", "--replace", "c", "d", "--apply", a, c, keep});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "X " + a +
                            " -> b.txt (exists: another file has this name)\n"
                            "* " +
                            c +
                            " -> d.txt\n"
                            "  " +
                            keep +
                            " -> keep.png\n"
                            "1 of 3 renamed, 1 failed (X)\n");
}

TEST_F(CliApplyTest, AllRenamedExitsZero) {
  const std::string one = MakeFile("IMG_001.jpg");
  const std::string two = MakeFile("IMG_002.jpg");
  const CliResult result =
      RunCli({"--replace", "IMG_", "photo_", "--prefix", "_", "--number-end", "--apply", one, two});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, "* " + one +
                            " -> photo_001.jpg_001\n"
                            "* " +
                            two +
                            " -> photo_002.jpg_002\n"
                            "2 of 2 renamed, 0 failed (X)\n");
  EXPECT_EQ(Contents("photo_001.jpg_001"), "IMG_001.jpg");
  EXPECT_EQ(Contents("photo_002.jpg_002"), "IMG_002.jpg");
}

TEST_F(CliApplyTest, BadStartValueRenamesNothing) {
  const std::string a = MakeFile("a.txt");
  const CliResult result =
      RunCli({"--replace", "a", "b", "--start", "abc", "--number-front", "--apply", a});
  // A bad value is a usage error, status 2: nothing is printed on stdout and nothing is renamed.
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(
      result.err,
      "varnel-cli: --start: 'abc' is not a number: the start value takes hexadecimal digits after "
      "\"$\", \"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.\n");
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(Exists("a.txt"));
  // A single entry in the folder shows that no renamed or temporary file was left beside a.txt.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(CliApplyTest, NameGrowingPastTheBoundRenamesNothing) {
  const std::string a = MakeFile("a.txt");
  const std::string longName(600000, 'a');  // each "a" becomes two bytes: past 1 MiB
  const CliResult result =
      RunCli({"--stdin", "--replace", "a", "bb", "--apply"}, a + "\n" + longName + "\n");
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err,
            "varnel-cli: --replace: A new name would be 1200000 bytes long; a name may have at "
            "most 1048576 bytes; nothing was renamed.\n");
  EXPECT_EQ(result.out, "");
  EXPECT_TRUE(Exists("a.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(CliApplyTest, UsageErrorAfterTheStepsRenamesNothing) {
  const std::string a = MakeFile("a.txt");
  // The bad option comes after --apply and the steps, yet the run still stops before any rename.
  const CliResult result = RunCli({"--apply", "--replace", "a", "b", "--digits", "7", a});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_TRUE(Exists("a.txt"));
  EXPECT_FALSE(Exists("b.txt"));
}

TEST_F(CliApplyTest, NulSeparatedStdinRenamesNamesWithSpacesAndNewlines) {
  // These names hold a space, a leading space, non-ASCII text, a newline and a tab, which only NUL
  // separation (-0 in, -z out) keeps whole.
  const std::vector<std::string> names = {"my photo.jpg", " lead", "사진 1.jpg",
#ifndef _WIN32
                                          // Names that Windows cannot hold
                                          "two\nlines.jpg", "tab\there"
#endif
  };
  std::string input;
  // Each absolute path ends with a NUL, which -0 splits the input on.
  for (const std::string& name : names) input += MakeFile(name) + '\0';
  const CliResult result =
      RunCli({"--stdin", "-0", "-z", "--insert-front", "new ", "--apply"}, input);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  std::vector<std::string> fields;
  for (const std::string& name : names) {
    // A renamed row has an empty mark, so its field starts with the tab.
    fields.push_back("\tnew " + name);
    EXPECT_EQ(Contents("new " + name), name);
    EXPECT_FALSE(Exists(name)) << name;
  }
  EXPECT_EQ(result.out, NulFields(fields));
}

// Windows cannot hold these names, nor pass such arguments.
#ifndef _WIN32
TEST_F(CliApplyTest, NonUtf8BytesPassThroughUnchanged) {
  // The name and the inserted byte are not valid UTF-8; they must reach both the disk and the
  // report unchanged.
  const std::string name = "\xff\xfe caf\xe9.bin";
  const std::string path = MakeFile(name);
  const CliResult result = RunCli({"-z", "--insert-front", "\xe9", "--apply", path});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, NulFields({"\t\xe9" + name}));
  EXPECT_EQ(Contents("\xe9" + name), name);
}
#endif

TEST_F(CliApplyTest, KoreanNamesAreRenamedAndShownAsTheyAre) {
  const std::string photo = MakeFile("사진_001.jpg");
  const CliResult result = RunCli({"--replace", "사진", "제주", "--apply", photo});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // The non-ASCII names appear in the human report as they are, with no escaping.
  EXPECT_EQ(result.out, "* " + photo + " -> 제주_001.jpg\n1 of 1 renamed, 0 failed (X)\n");
  EXPECT_EQ(Contents("제주_001.jpg"), "사진_001.jpg");
}

#ifdef _WIN32
// Windows would strip the dot and report the rename done, or take the name for a device.
TEST_F(CliApplyTest, NamesWindowsWouldChangeOrRefuseAreMarkedX) {
  const std::string a = MakeFile("a.txt"), b = MakeFile("b.txt"), c = MakeFile("c.txt");
  const CliResult result = RunCli({"-z", "--replace", "a.txt", "a.txt.", "--replace", "b.txt",
                                   "CON.txt", "--replace", "c", "d", "--apply", a, b, c});
  EXPECT_EQ(result.exitStatus, 1) << result.err;
  // Both refused names are marked X and keep their files in place, while the c to d row still goes
  // through.
  EXPECT_EQ(result.out, NulFields({"X\ta.txt.", "X\tCON.txt", "\td.txt"}));
  EXPECT_EQ(Contents("a.txt"), "a.txt");
  EXPECT_EQ(Contents("b.txt"), "b.txt");
  EXPECT_EQ(Contents("d.txt"), "c.txt");
}
#endif

TEST_F(CliApplyTest, MissingFileFailsAndOthersGoOn) {
  const std::string b = MakeFile("b");
  // The file "gone" is never created, so its row fails as gone2 while b still becomes b2.
  const CliResult result = RunCli({"-z", "--insert-end", "2", "--apply", folder_ + "gone", b});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, NulFields({"X\tgone2", "\tb2"}));
  EXPECT_EQ(Contents("b2"), "b");
}

TEST_F(CliApplyTest, AGlobThatMatchesAFileNamedLikeAnOptionRenamesNothing) {
  MakeFile("--apply");
  MakeFile("a.txt");
  CliPlace here;
  // Running in the temp folder lets the relative paths, and the file named "--apply", be found.
  here.folder = folder_;
  // "varnel-cli --replace a b *" where "--apply" comes first in the glob
  const CliResult refused = RunCli({"--replace", "a", "b", "--apply", "a.txt"}, {}, here);
  EXPECT_EQ(refused.exitStatus, 2);
  EXPECT_EQ(refused.err, "varnel-cli: '--apply' is also a file here; put -- before the paths\n");
  EXPECT_EQ(refused.out, "");
  // ... and where it comes after the first path: a path like any other, so a preview.
  const CliResult preview = RunCli({"--replace", "a", "b", "a.txt", "--apply"}, {}, here);
  EXPECT_EQ(preview.exitStatus, 0) << preview.err;
  EXPECT_EQ(preview.out, "* a.txt -> b.txt\n* --apply -> --bpply\n2 of 2 names change\n");
  // With "--" first, every file is a path.
  EXPECT_EQ(RunCli({"-z", "--replace", "a", "b", "--", "--apply", "a.txt"}, {}, here).out,
            NulFields({"--bpply", "b.txt"}));
  // None of the three runs renamed anything on disk.
  EXPECT_TRUE(Exists("a.txt"));
  EXPECT_FALSE(Exists("b.txt"));
  EXPECT_TRUE(Exists("--apply"));
}

TEST_F(CliApplyTest, TrailingSeparatorNamesTheFolderItself) {
  std::filesystem::create_directory(folder_ + "photos");
  MakeFile("photos/a.jpg");
  // The trailing "/" names the folder itself: it is renamed whole with its content, and the report
  // shows the path without the slash.
  const CliResult result = RunCli({"--insert-front", "x_", "--apply", folder_ + "photos/"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, "* " + folder_ + "photos -> x_photos\n1 of 1 renamed, 0 failed (X)\n");
  EXPECT_EQ(Contents("x_photos/a.jpg"), "photos/a.jpg");
}

TEST_F(CliApplyTest, DotAndDotDotAreReportedAndSkipped) {
  std::filesystem::create_directory(folder_ + "sub");
  const std::string b = MakeFile("b");
  const CliResult result = RunCli(
      {"-z", "--insert-front", "x_", "--apply", folder_ + "sub/.", folder_ + "sub/..", b, "/"});
  // The skipped paths make the status 1 even though b was renamed.
  EXPECT_EQ(result.exitStatus, 1);
  // Skipped paths get no row in the -z output, only a message each on stderr, in argument order.
  EXPECT_EQ(result.out, NulFields({"\tx_b"}));
  const auto skipped = [](const std::string& path) {
    return "varnel-cli: '" + path + "': names no file of its own to rename; skipped\n";
  };
  EXPECT_EQ(result.err, skipped(folder_ + "sub/.") + skipped(folder_ + "sub/..") + skipped("/"));
  EXPECT_TRUE(Exists("sub"));
  EXPECT_TRUE(Exists("x_b"));
}

// The limit is RLIMIT_AS, which Windows does not have.
#ifndef _WIN32
TEST_F(CliApplyTest, RunningOutOfMemoryRenamesNothingAndExitsTwo) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#endif
  const std::string a = MakeFile("abc");
  // 2,000 rows of the file, each name growing to 300,000 bytes: 600 MB, where 256 MB are allowed.
  std::string paths;
  // Every row names the same file, so the memory used grows with the row count rather than with
  // files on disk.
  for (int row = 0; row < 2000; ++row) paths += a + "\n";
  CliPlace limited;
  // 256 << 20 is 268435456 bytes.
  limited.memoryLimit = std::size_t{256} << 20;
  const CliResult result =
      RunCli({"--stdin", "--replace", "?", std::string(100'000, 'x'), "--apply"}, paths, limited);
  // Status 2, an empty stdout and "abc" still the only entry show that the batch failed before any
  // rename.
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err, "varnel-cli: out of memory\n");
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(Contents("abc"), "abc");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}
#endif

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

// A value or a path the user gave goes into a message with its control bytes escaped, as the
// report writes them, so that no message acts on the terminal.
TEST(CliMessagesTest, EscapeControlBytes) {
  // Each case pairs the arguments with the escaped text its message must contain.
  const struct {
    std::vector<std::string> args;
    std::string shown;  // in the message
  } cases[] = {
      {{"--start", "\x1b[31mX", "--number-end", "a"}, "'\\033[31mX'"},
      {{"--undo", "/nonexistent/\x1b[31mX\ny"}, "/nonexistent/\\033[31mX\\ny"},
      {{"--undo", "/nonexistent/a\xe2\x80\xaetxt.exe"}, "/nonexistent/a\\342\\200\\256txt.exe"},
  };
  for (const auto& c : cases) {
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitStatus, 2);
    // No raw ESC byte may reach stderr.
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.err;
    // The three raw bytes of the third case must show only as the octal escapes that the case
    // expects.
    EXPECT_EQ(result.err.find("\xe2\x80\xae"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(c.shown), std::string::npos) << result.err;
    // Each message still ends with a newline after its escaped content.
    EXPECT_EQ(result.err.back(), '\n');
  }
}

#ifndef _WIN32
// A report that does not reach its reader is an error, after the apply as after a preview.
TEST(CliMessagesTest, AReportThatCannotBeWrittenExitsTwo) {
  TempFolder temp;
  temp.Create({{"a", "a"}});
  CliPlace place;
  place.folder = temp.Path();
  // Writes to /dev/full fail with ENOSPC, so any report written there fails.
  place.outputFile = "/dev/full";
  // The same failure is checked once for a preview and once for an apply.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--replace", "a", "b", "a"},
        std::vector<std::string>{"--replace", "a", "b", "--apply", "a"}}) {
    const CliResult result = RunCli(args, {}, place);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, "varnel-cli: the report could not be written: No space left on device\n");
  }
  // The apply's rename stands although its report failed: file b holds "a", and the preview
  // changed nothing.
  EXPECT_EQ(temp.Read(), (Snapshot{{"b", "a"}}));
}
#endif

}  // namespace
}  // namespace varnel::test
