// SPDX-License-Identifier: GPL-3.0-or-later
// varnel-cli without --apply: what the steps and settings make of the new names, the human
// and the -z output, the exit status of bad command lines.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "CliProcess.h"
#include "FilesOnDisk.h"

namespace varnel::test {
namespace {

struct StepCase {
  std::vector<std::string> args;      // steps and settings
  std::vector<std::string> paths;     // given after "--"
  std::vector<std::string> newNames;  // the -z fields expected, one per data row
};

const StepCase kStepCases[] = {
    // Delete matched text
    {{"--delete", "a*b??cdefg"}, {"a1234b56cdefg78910a1234b56cdefg7891111"}, {"789107891111"}},
    {{"--delete", "b"}, {"abcabc"}, {"acac"}},
    {{"--delete", "(*)"}, {"song (1) (2).mp3"}, {"song  .mp3"}},
    {{"--delete", " (2)"}, {"Report final (2).docx"}, {"Report final.docx"}},
    {{"--delete", "a*??c"}, {"abc"}, {"abc"}},
    {{"--delete", ""}, {"abc"}, {"abc"}},
    {{"--delete", "*"}, {"abc", "xyz"}, {"", ""}},  // emptied rows are free: empty fields

    // Replace matched text
    {{"--replace", "a*b??cdefg", "KKK"},
     {"a1234b56cdefg78910a1234b56cdefg7891111"},
     {"KKK78910KKK7891111"}},
    {{"--replace", "ac", "X"}, {"abc"}, {"abc"}},
    {{"--replace", "photo", "pic"}, {"deep_photo"}, {"deep_pic"}},
    {{"--replace", "an", "-"}, {"banana"}, {"b--a"}},
    {{"--replace", "a*??c", "X"}, {"abc"}, {"X"}},
    {{"--replace", "b", ""}, {"abcabc"}, {"abcabc"}},
    {{"--replace", "사진", "photo"}, {"사진001.jpg", "ab.jpg"}, {"photo001.jpg", "ab.jpg"}},
    {{"--replace", "IMG_", "photo_"}, {"some/folder/IMG_1.jpg"}, {"photo_1.jpg"}},

    // Insert text, with and without the extension anchor
    {{"--insert-front", "X"},
     {"report.txt", "a.b.c", ".x", "abc"},
     {"Xreport.txt", "Xa.b.c", "X.x", "Xabc"}},
    {{"--dot", "--insert-front", "X"},
     {"report.txt", "a.b.c", ".x", "abc"},
     {"reportX.txt", "a.bX.c", "X.x", "Xabc"}},
    {{"--insert-end", "X"},
     {"report.txt", "a.b.c", ".x", "abc"},
     {"report.txtX", "a.b.cX", ".xX", "abcX"}},
    {{"--dot", "--insert-end", "X"},
     {"report.txt", "a.b.c", ".x", "abc"},
     {"report.Xtxt", "a.b.Xc", ".Xx", "abcX"}},
    {{"--dot", "--insert-front", "copy."}, {"a.txt"}, {"acopy..txt"}},
    {{"--insert-front", "X", "--insert-front", "X"}, {"abc"}, {"XXabc"}},
    {{"--insert-front", "X"}, {"abc", "\tdef"}, {"Xabc", ""}},  // a tab first: a free row

    // Sequence numbers
    {{"--prefix", "A", "--number-front"}, {"report.txt", "notes"}, {"A001report.txt", "A002notes"}},
    {{"--prefix", "A", "--dot", "--number-front"},
     {"report.txt", "notes"},
     {"reportA001.txt", "A002notes"}},
    {{"--prefix", "A", "--number-end"}, {"report.txt", "notes"}, {"report.txtA001", "notesA002"}},
    {{"--prefix", "A", "--dot", "--number-end"},
     {"report.txt", "notes"},
     {"report.A001txt", "notesA002"}},
    {{"--digits", "0000", "--prefix", "(", "--suffix", ")", "--number-end"}, {"a"}, {"a(0001)"}},
    {{"--digits", "0", "--number-front"}, {"a"}, {"1a"}},
    {{"--delete", "z*", "--number-front"}, {"a", "zz", "b"}, {"001a", "", "002b"}},
    {{"--start", "998", "--digits", "00", "--number-end"},
     {"a", "b", "c"},
     {"a998", "b999", "c1000"}},
    {{"--start", "-2", "--digits", "00", "--number-front"},
     {"a", "b", "c", "d"},
     {"-02a", "-01b", "00c", "01d"}},
    {{"--start", "2147483647", "--digits", "0", "--number-front"},
     {"a", "b"},
     {"2147483647a", "-2147483648b"}},
    {{"--start", "  x1F", "--number-front"}, {"a"}, {"031a"}},
    {{"--start", "-$10", "--number-front"}, {"a"}, {"-016a"}},
    {{"--number-front", "--number-front"}, {"abc"}, {"001001abc"}},
    {{"--dot", "--number-end"}, {".x"}, {".001x"}},

    // Settings are read by the steps after them only
    {{"--start", "5", "--number-front"}, {"a"}, {"005a"}},
    {{"--number-front", "--start", "5", "--number-front"}, {"a"}, {"005001a"}},
    {{"--dot", "--insert-front", "X", "--no-dot", "--insert-front", "Y"}, {"a.txt"}, {"YaX.txt"}},
    {{"--prefix", "P", "--prefix", "Q", "--number-front"}, {"a"}, {"Q001a"}},
    {{"--start", "abc", "--start", "7", "--number-front"}, {"a"}, {"007a"}},
    {{"--number-front", "--dot", "--insert-end", "X"}, {"a.txt"}, {"001a.Xtxt"}},
    {{"--codepage", "949", "--delete-digits", "--delete", "x"}, {"a1"}, {"a"}},

    // Delete digits
    {{"--delete-digits"},
     {"file01.txt", "song.mp3", "2023-05-01 사진.jpg", "12345", "사진.jpg"},
     {"file.txt", "song.mp", "-- 사진.jpg", "", "사진.jpg"}},

    // Revert
    {{"--replace", "a", "b", "--insert-end", "X", "--revert"}, {"abc", "xa"}, {"abc", "xa"}},
    {{"--delete", "a*", "--revert"}, {"abc", "xyz"}, {"", "xyz"}},  // a freed row stays free
    {{"--revert", "--insert-front", "X"}, {"abc"}, {"Xabc"}},

    // "?" takes one character under UTF-8, one byte under code page 949 (사진 is BB E7 C1 F8)
    {{"--replace", "??", "X"}, {"사진"}, {"X"}},
    {{"--delete", "a?"}, {"a사진"}, {"진"}},

    // The rows of the list, free ones included
    {{}, {"b", "\tfree"}, {"b", ""}},
    {{}, {"\tfree", "b"}, {"b"}},                         // the free row is filled by the next path
    {{}, {"dir/", "x/dir//", "b"}, {"dir", "dir", "b"}},  // a folder named with its separator

#ifdef _WIN32
    // Windows paths: "\\" and "/" both separate
    {{"--insert-front", "X"},
     {"photos\\a.jpg", "x/y\\b.jpg", "photos/c.jpg"},
     {"Xa.jpg", "Xb.jpg", "Xc.jpg"}},
#else
    // A name ending in a dot, which Windows cannot hold
    {{"--insert-front", "X"}, {"a."}, {"Xa."}},
    {{"--dot", "--insert-front", "X"}, {"a."}, {"aX."}},
    {{"--insert-end", "X"}, {"a."}, {"a.X"}},
    {{"--dot", "--insert-end", "X"}, {"a."}, {"a.X"}},

    // Bytes that are not UTF-8, which Windows cannot pass as arguments
    {{"--delete", "\xc1\xf8"},  // code page 949
     {"\xbb\xe7\xc1\xf8"
      "001.jpg"},
     {"\xbb\xe7"
      "001.jpg"}},
    {{"--replace", "\xc1\xf8", "\xc0\xe5"},  // code page 949
     {"\xbb\xe7\xc1\xf8"
      "001.jpg"},
     {"\xbb\xe7\xc0\xe5"
      "001.jpg"}},
    {{"--codepage", "949", "--replace", "??", "X"}, {"\xbb\xe7\xc1\xf8"}, {"XX"}},  // "?": a byte

    // The extension split under each code page: 81 5C is one Korean character in code page 949
    {{"--codepage", "949", "--dot", "--insert-end", "X"}, {"a.txt\x81\\"}, {"a.Xtxt\x81\\"}},
    {{"--codepage", "utf8", "--dot", "--insert-end", "X"}, {"a.txt\x81\\"}, {"a.txt\x81\\X"}},

    // Bytes pass through untouched
    {{"--replace", "a", "\xff"}, {"a\xfe.txt"}, {"\xff\xfe.txt"}},
#endif
};

TEST(CliStepsTest, StepSequencesGiveTheNewNames) {
  for (const StepCase& c : kStepCases) {
    std::vector<std::string> args = {"-z"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--");
    args.insert(args.end(), c.paths.begin(), c.paths.end());
    const FilesOnDisk files(c.paths);
    const CliResult result = RunCli(args, {}, files.Place());
    std::string shown;
    for (const std::string& arg : args) shown += " [" + arg + "]";
    EXPECT_EQ(result.exitStatus, 0) << shown << "\n" << result.err;
    EXPECT_EQ(result.out, NulFields(c.newNames)) << shown;
    EXPECT_EQ(result.err, "") << shown;
  }
}

TEST(CliStepsTest, StdinPathsSplitAtTheirTerminator) {
  struct Case {
    std::vector<std::string> options;
    std::string input;
    std::vector<std::string> newNames;
  };
  const Case cases[] = {
      {{"--stdin"}, "x/a\ny/b\n", {"a", "b"}},
      {{"--stdin"}, "x/a\ny/b", {"a", "b"}},
#ifndef _WIN32  // names with a carriage return or a line feed, which Windows cannot hold
      {{"--stdin"}, "a b\r\n", {"a b\r"}},
      {{"--stdin", "-0"}, std::string("a b\0c\nd\0", 8), {"a b", "c\nd"}},
#endif
      {{"--stdin", "-0"}, std::string("a\0b", 3), {"a", "b"}},
      {{"--stdin"}, "", {""}},
  };
  const FilesOnDisk files({"x/a", "y/b", "a b\r", "a b", "c\nd", "a", "b"});
  for (const Case& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back("-z");
    const CliResult result = RunCli(args, c.input, files.Place());
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, NulFields(c.newNames)) << c.input;
  }
}

// A folder as standard input, and a pseudo-terminal as standard output: POSIX only.
#ifdef _WIN32
// Standard input is read as bytes: a carriage return stays, so the path names no file.
TEST(CliStepsTest, StdinKeepsCarriageReturns) {
  const FilesOnDisk files({"x/a"});
  const CliResult result = RunCli({"--stdin", "-z"}, "x/a\r\n", files.Place());
  EXPECT_EQ(result.out, NulFields({"a\r"}));
  EXPECT_EQ(result.err, "varnel-cli: 'x/a'$'\\r' -> 'a'$'\\r': would fail: no such file\n");
}
#else
TEST(CliStepsTest, StdinThatCannotBeReadIsNoEndOfInput) {
  CliPlace folderAsInput;
  folderAsInput.inputFile = "/";  // opens, but every read fails
  const CliResult result = RunCli({"--stdin", "--apply"}, {}, folderAsInput);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err, "varnel-cli: --stdin: standard input could not be read\n");
  EXPECT_EQ(result.out, "");
}
#endif

TEST(CliStepsTest, HumanPreviewMarksChangesAndFreeRowsThatHoldAFile) {
  const FilesOnDisk files({"IMG_001.jpg", "notes.txt", "2023", "a1"});
  const CliResult result =
      RunCli({"--replace", "IMG_", "photo_", "--", "IMG_001.jpg", "notes.txt", "\tfree"}, {},
             files.Place());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out,
            "* IMG_001.jpg -> photo_001.jpg\n"
            "  notes.txt -> notes.txt\n"
            "- $'\\t''free' (free row: left as it is)\n"
            "1 of 2 names change; 1 free row left as it is\n");
  // A name that a step empties frees its row: the file stays as it is, and says so.
  EXPECT_EQ(RunCli({"--delete-digits", "2023", "a1"}, {}, files.Place()).out,
            "- 2023 (free row: left as it is)\n"
            "* a1 -> a\n"
            "1 of 1 names change; 1 free row left as it is\n");
}

// A report far larger than the pieces it is written in keeps every line whole and in order, the
// free row's line and the counts last; so do the fields a script reads and their reasons.
TEST(CliStepsTest, ALongReportKeepsEveryLineInOrder) {
  std::string input, human, fields, reasons;
  const int count = 3000;
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(10000 + i);
    const std::string name = "IMG_" + number + "-a-name-long-enough-to-fill-pieces.jpg";
    const std::string renamed = "photo_" + number + "-a-name-long-enough-to-fill-pieces.jpg";
    input += "gone/" + name + "\n";
    human += "! gone/" + name + " -> " + renamed + " (no such file)\n";
    fields += renamed + '\0';
    reasons += "varnel-cli: gone/" + name + " -> " + renamed + ": would fail: no such file\n";
  }
  input += "gone/\tfree\n";
  human += "- 'gone/'$'\\t''free' (free row: left as it is)\n" + std::to_string(count) + " of " +
           std::to_string(count) + " names change; 1 free row left as it is\n" +
           std::to_string(count) + " names would fail\n";
  fields += '\0';

  const CliResult shown = RunCli({"--stdin", "--replace", "IMG_", "photo_"}, input);
  EXPECT_EQ(shown.exitStatus, 1);
  EXPECT_EQ(shown.out, human);
  const CliResult forScript = RunCli({"--stdin", "-z", "--replace", "IMG_", "photo_"}, input);
  EXPECT_EQ(forScript.out, fields);
  EXPECT_EQ(forScript.err, reasons);
}

TEST(CliStepsTest, UsageErrorsExitTwoWithOneLineNamingTheirOption) {
  struct Case {
    std::vector<std::string> args;
    std::string message;  // all of standard error
  };
  const Case cases[] = {
      {{"--bogus", "a"}, "varnel-cli: unknown option '--bogus'\n"},
      {{"-x"}, "varnel-cli: unknown option '-x'\n"},
      {{"-\x1b[2J"}, "varnel-cli: unknown option '-'$'\\033''[2J'\n"},
      {{"--replace", "b"}, "varnel-cli: --replace needs PATTERN TEXT\n"},
      {{"--delete"}, "varnel-cli: --delete needs PATTERN\n"},
      {{"--start"}, "varnel-cli: --start needs VALUE\n"},
      {{"--digits", "5", "a"}, "varnel-cli: --digits takes 0, 00, 000 or 0000, not '5'\n"},
      {{"--digits", "00000", "a"}, "varnel-cli: --digits takes 0, 00, 000 or 0000, not '00000'\n"},
      {{"--digits", "", "a"}, "varnel-cli: --digits takes 0, 00, 000 or 0000, not ''\n"},
      {{"--codepage", "latin1", "a"}, "varnel-cli: --codepage takes utf8 or 949, not 'latin1'\n"},
      {{"--sort", "name", "a"}, "varnel-cli: --sort takes natural, bytes or given, not 'name'\n"},
      {{"--sort"}, "varnel-cli: --sort needs natural|bytes|given\n"},
      {{"--stdin", "a"},
       "varnel-cli: --stdin: paths come either as arguments ('a') or from standard input, not "
       "both\n"},
      {{"-0", "a"}, "varnel-cli: -0 only applies to --stdin\n"},

      // No path at all, when a step took the only one or none was given
      {{"--replace", "IMG", "IMG_0001.JPG"},
       "varnel-cli: no PATH given (--replace took 'IMG_0001.JPG' as its TEXT)\n"},
      {{"--delete-digits", "--insert-end", "a.txt"},
       "varnel-cli: no PATH given (--insert-end took 'a.txt' as its TEXT)\n"},
      {{"--apply"}, "varnel-cli: no PATH given\n"},
      {{"--replace", "a", "b", "--no-journal", "--apply"}, "varnel-cli: no PATH given\n"},
      {{"-z", "--"}, "varnel-cli: no PATH given\n"},

      // A setting that no later step reads, refused before anything runs
      {{"--number-front", "--prefix", "Trip ", "--apply", "IMG_0001.JPG"},
       "varnel-cli: --prefix comes after the last step that reads it; put it before "
       "--number-front\n"},
      {{"--number-front", "--start", "5", "a"},
       "varnel-cli: --start comes after the last step that reads it; put it before "
       "--number-front\n"},
      {{"--prefix", "A", "--number-end", "--suffix", "B", "--number-front", "--digits", "00",
        "--start", "3", "a"},
       "varnel-cli: --digits comes after the last step that reads it; put it before "
       "--number-front\n"},
      {{"--dot", "--number-end", "--replace", "a", "b", "--no-dot", "a"},
       "varnel-cli: --no-dot comes after the last step that reads it; put it before "
       "--number-end\n"},
      {{"--insert-front", "x", "--codepage", "949", "--delete-digits", "a"},
       "varnel-cli: --codepage comes after the last step that reads it; put it before "
       "--insert-front\n"},
      {{"--start", "abc", "--delete", "a", "ab"},
       "varnel-cli: --start is read only by --number-front and --number-end, and none comes "
       "after it\n"},
      {{"--dot", "--replace", "a", "b", "a"},
       "varnel-cli: --dot is read only by the insert and number steps, and none comes after "
       "it\n"},
      {{"--codepage", "949", "--revert", "a"},
       "varnel-cli: --codepage is read only by the delete, replace, insert and number steps, and "
       "none comes after it\n"},
      {{"--suffix", "B", "--stdin"},
       "varnel-cli: --suffix is read only by --number-front and --number-end, and none comes "
       "after it\n"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli(c.args);
    EXPECT_EQ(result.exitStatus, 2) << c.message;
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "") << c.message;
  }
}

TEST(CliStepsTest, NoArgumentsShowTheUsageOnStandardError) {
  const CliResult result = RunCli({});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err,
            "varnel-cli: usage: varnel-cli [OPTION | STEP]... [--] PATH...\n"
            "varnel-cli: the options come first; 'varnel-cli --help' explains them\n");
}

TEST(CliStepsTest, OptionsEndAtTheFirstPath) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> newNames;
  };
  const Case cases[] = {
      {{"--insert-front", "x", "a", "--apply", "-z", "--delete", "a"},
       {"xa", "x--apply", "x-z", "x--delete", "xa"}},
      {{"--insert-front", "x", "a", "--"}, {"xa", "x--"}},
      {{"--insert-front", "x", "--", "--", "-"}, {"x--", "x-"}},
      {{"--insert-front", "x", "-", "--sort"}, {"x-", "x--sort"}},  // "-" alone is a path
  };
  // None of these files may exist (an option word that is a file is refused), so every row
  // would fail, each with a line of its own beside the fields.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-z"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = RunCli(args);
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    EXPECT_EQ(result.out, NulFields(c.newNames)) << c.args.back();
    std::size_t lines = 0;
    for (std::size_t end = 0;
         (end = result.err.find(": would fail: no such file\n", end)) != std::string::npos; ++end)
      ++lines;
    EXPECT_EQ(lines, c.newNames.size()) << result.err;
  }
}

// An option typed after the first path is a path that names nothing: the run says why.
TEST(CliStepsTest, AMissingPathThatLooksLikeAnOptionGetsAHint) {
  struct Case {
    std::vector<std::string> args;
    std::string hint;  // all of standard error
  };
  const std::string after = ": no such file; options come before the paths\n";
  const Case cases[] = {
      // Options after a path
      {{"IMG_0001.JPG", "--replace", "IMG_", "X"}, "varnel-cli: '--replace'" + after},
      {{"IMG_0001.JPG", "IMG_", "-z", "--apply"}, "varnel-cli: '-z'" + after},  // the first only
      {{"--", "IMG_0001.JPG", "-x"}, "varnel-cli: '-x'" + after},
      {{"IMG_0001.JPG", "-\x1b[2J"}, "varnel-cli: '-'$'\\033''[2J'" + after},
      // No hint: the path names a file, or looks like no option
      {{"IMG_0001.JPG", "--number-front"}, ""},  // the file is there
      {{"IMG_0001.JPG", "-"}, ""},
      {{"IMG_0001.JPG", "IMG_"}, ""},
  };
  const FilesOnDisk files({"IMG_0001.JPG", "--number-front"});
  for (const Case& c : cases) {
    // The rows go to standard output, so standard error holds the hint alone.
    EXPECT_EQ(RunCli(c.args, {}, files.Place()).err, c.hint) << c.args[1] << " " << c.args.back();
  }
}

TEST(CliStepsTest, SortOrdersTheRowsBeforeTheFirstStep) {
  const std::vector<std::string> paths = {"IMG_10.jpg", "IMG_2.jpg", "b/IMG_1.jpg", "IMG_02.jpg",
                                          "a/IMG_3.jpg"};
  struct Case {
    std::string order;
    std::vector<std::string> newNames;
  };
  const Case cases[] = {
      {"natural", {"1IMG_02.jpg", "2IMG_2.jpg", "3IMG_10.jpg", "4IMG_3.jpg", "5IMG_1.jpg"}},
      {"bytes", {"1IMG_02.jpg", "2IMG_10.jpg", "3IMG_2.jpg", "4IMG_3.jpg", "5IMG_1.jpg"}},
      {"given", {"1IMG_10.jpg", "2IMG_2.jpg", "3IMG_1.jpg", "4IMG_02.jpg", "5IMG_3.jpg"}},
  };
  const FilesOnDisk files(paths);
  for (const Case& c : cases) {
    std::vector<std::string> args = {"-z", "--sort", c.order, "--digits", "0", "--number-front"};
    const CliResult fromArgs = RunCli(
        [&] {
          std::vector<std::string> all = args;
          all.push_back("--");
          all.insert(all.end(), paths.begin(), paths.end());
          return all;
        }(),
        {}, files.Place());
    EXPECT_EQ(fromArgs.out, NulFields(c.newNames)) << c.order;
    args.insert(args.begin(), {"--stdin", "-0"});
    const CliResult fromStdin = RunCli(args, NulFields(paths), files.Place());
    EXPECT_EQ(fromStdin.exitStatus, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, NulFields(c.newNames)) << c.order << " from standard input";
  }
}

TEST(CliStepsTest, HumanRowsShowThePathAsGivenAndEscapeWhatATerminalWouldActOn) {
  struct Case {
    std::string path;
    std::string shown;  // the path, and the name when no folder is given
  };
  const Case cases[] = {
      // Nothing to quote
      {"plain.txt", "plain.txt"},
      {"caf\xc3\xa9 \xea\xb0\x80", "'caf\xc3\xa9 \xea\xb0\x80'"},  // quoted for the blank only
      {"x~#", "x~#"},
      // Bytes a shell reads specially: quoted whole
      {"my photo.jpg", "'my photo.jpg'"},
      {"~x", "'~x'"},
      {"a$b", "'a$b'"},
      {"it's", "'it'\\''s'"},
  // Control bytes and DEL: escaped, so that a row stays one line and the terminal inert
#ifndef _WIN32  // control bytes below 0x20, which no Windows name holds
      {"a\nb", "'a'$'\\n''b'"},
      {"a\rb\tc", "'a'$'\\r''b'$'\\t''c'"},
      {"a\x1b[2Jb", "'a'$'\\033''[2Jb'"},
#endif
      {"a\x7f", "'a'$'\\177'"},
      {"a\xc2\x9b", "'a'$'\\302\\233'"},  // a C1 control
      // Format characters that would show another name than the one given
      {"a\xe2\x80\xaetxt.exe", "'a'$'\\342\\200\\256''txt.exe'"},  // right-to-left override
      {"a\xe2\x80\xa8z", "'a'$'\\342\\200\\250''z'"},              // line separator
      {"a\xe2\x80\x8bz", "'a'$'\\342\\200\\213''z'"},              // zero width space
      {"a\xe2\x81\xa6z", "'a'$'\\342\\201\\246''z'"},              // left-to-right isolate
      {"\xef\xbb\xbfz", "$'\\357\\273\\277''z'"},                  // a byte order mark
      {"a\xf3\xa0\x80\x81", "'a'$'\\363\\240\\200\\201'"},         // a tag character
      {"caf\xc3\xa9\xe2\x80\x90x", "caf\xc3\xa9\xe2\x80\x90x"},    // a hyphen stays as it is
#ifndef _WIN32
      // Bytes that are no UTF-8, which Windows cannot pass as arguments
      {"\xff\xfe caf\xe9.bin", "$'\\377\\376'' caf'$'\\351''.bin'"},
      {"a\xed\xa0\x80", "'a'$'\\355\\240\\200'"},  // a surrogate
      {"a\xe2\x82", "'a'$'\\342\\202'"},           // cut short
      {"a\xc0\xaf", "'a'$'\\300\\257'"},           // too long a form of "/"
#endif
  };
  for (const Case& c : cases) {
    const FilesOnDisk file({c.path});
    const CliResult result = RunCli({"--", c.path}, {}, file.Place());
    EXPECT_EQ(result.exitStatus, 0) << c.shown;
    EXPECT_EQ(result.out, "  " + c.shown + " -> " + c.shown + "\n0 of 1 names change\n");
  }
#ifndef _WIN32  // control bytes, which no Windows name holds
  // The folder is shown with the old name only; -z stays raw bytes.
  const FilesOnDisk file({"x y/a\n"});
  EXPECT_EQ(RunCli({"--insert-end", "\x1b", "--", "x y/a\n"}, {}, file.Place()).out,
            "* 'x y/a'$'\\n' -> 'a'$'\\n\\033'\n1 of 1 names change\n");
  EXPECT_EQ(RunCli({"-z", "--insert-end", "\x1b", "--", "x y/a\n"}).out, NulFields({"a\n\x1b"}));
#endif
  // Folder and name are quoted as one path: a "#" that opens the name does not open the path.
  const FilesOnDisk more({"d/#a", "x y/b"});
  EXPECT_EQ(RunCli({"--", "d/#a"}, {}, more.Place()).out, "  d/#a -> '#a'\n0 of 1 names change\n");
  EXPECT_EQ(RunCli({"--", "x y/b"}, {}, more.Place()).out, "  'x y/b' -> b\n0 of 1 names change\n");
}

#ifndef _WIN32
TEST(CliStepsTest, ColoursOnlyOnATerminalWithoutNoColor) {
  unsetenv("NO_COLOR");
  const std::vector<std::string> args = {"--replace", "a", "b", "--", "a", "c"};
  const FilesOnDisk files({"a", "c"});
  CliPlace terminal = files.Place();
  terminal.terminalOut = true;
  EXPECT_EQ(RunCli(args, {}, terminal).out,
            "* a -> \x1b[32mb\x1b[0m\n  c -> c\n1 of 2 names change\n");
  terminal.environment = {"NO_COLOR=1"};
  EXPECT_EQ(RunCli(args, {}, terminal).out, "* a -> b\n  c -> c\n1 of 2 names change\n");
  EXPECT_EQ(RunCli(args, {}, files.Place()).out, "* a -> b\n  c -> c\n1 of 2 names change\n");
}
#endif

TEST(CliStepsTest, BadStartValueExitsTwoWithTheConversionMessage) {
  struct Case {
    std::string startValue;
    std::string message;
  };
  const Case cases[] = {
      {"abc",
       "varnel-cli: --start: 'abc' is not a number: the start value takes hexadecimal digits after "
       "\"$\", \"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.\n"},
      {"",
       "varnel-cli: --start: '' is not a number: the start value takes hexadecimal digits after "
       "\"$\", \"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.\n"},
      {" 5 ",
       "varnel-cli: --start: ' 5 ' is not a number: the start value takes hexadecimal digits after "
       "\"$\", \"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647.\n"},
      {"2147483648",
       "varnel-cli: --start: '2147483648' is not a number: the start value takes hexadecimal "
       "digits after \"$\", \"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to "
       "2147483647.\n"},
  };
  for (const Case& c : cases) {
    const CliResult result = RunCli({"-z", "--start", c.startValue, "--number-end", "a"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
  }
}

// The files are there, so no option word may be one of them: the output is for a person.
TEST(CliStepsTest, DashDashMakesOptionLikeArgumentsPaths) {
  const FilesOnDisk files({"--apply", "-z"});
  const CliResult result =
      RunCli({"--insert-front", "-x", "--", "--apply", "-z"}, {}, files.Place());
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, "* --apply -> -x--apply\n* -z -> -x-z\n2 of 2 names change\n");
}

TEST(CliStepsTest, VersionAndHelp) {
  const CliResult version = RunCli({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.out, "Varnel " VARNEL_VERSION "\n");

  const CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  for (const char* option : {"--delete PATTERN",
                             "--replace PATTERN TEXT",
                             "--insert-front TEXT",
                             "--insert-end TEXT",
                             "--number-front",
                             "--number-end",
                             "--delete-digits",
                             "--revert",
                             "--dot",
                             "--no-dot",
                             "--start VALUE",
                             "--digits 0|00|000|0000",
                             "--prefix TEXT",
                             "--suffix TEXT",
                             "--codepage utf8|949",
                             "--stdin",
                             "-0",
                             "-z",
                             "--apply",
                             "Exit status"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace varnel::test
