// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameOps.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace varnel {
namespace {

constexpr const char* kNotWritten = nullptr;

struct DeleteCase {
  const char* pattern;
  std::string before;
  const char* after;  // kNotWritten: false comes back and the name stays as it was
};

const DeleteCase kDeleteCases[] = {
    // Matches go, the bytes between them stay.
    {"a*b??cdefg", "a1234b56cdefg78910a1234b56cdefg7891111", "789107891111"},
    {"b", "abcabc", "acac"},
    {"a?c", "abxabc", "abx"},
    {" (2)", "Report final (2).docx", "Report final.docx"},
    {"ab", "a-b.txt", kNotWritten},
    {"xy", "x1y2xy.txt", "x1y2.txt"},
    {"??", "abcde", "e"},
    {"?", "abc", ""},
    {"*", "abc", ""},
    {"a*", "xab", "x"},
    {"e", "file.name.txt", "fil.nam.txt"},
    {".*", "file.name.txt", "file"},
    {"*.", "file.name.txt", "txt"},
    {"(*)", "song (1) (2).mp3", "song  .mp3"},
    {"a*b", "a1b2b", "2b"},
    {"a**b", "a1b2b", "2b"},
    {"a*b", "axxxb ab", " ab"},
    {"*?", "abc", ""},
    {"*??", "abcdef", ""},

    // Nothing matched, or nothing to match with.
    {"a*??c", "abc", kNotWritten},
    {"ac", "abc", kNotWritten},
    {" (copy)", "Holiday photo (copy 2).jpg", kNotWritten},
    {"xyz", "abc", kNotWritten},
    {"A", "abc", kNotWritten},
    {"", "abc", kNotWritten},
    {"a", "", kNotWritten},

    // Attempts that would repeat forever on the last byte.
    {"x*", "abcx", "abc"},
    {"*", "a", ""},
    {"?*", "a", ""},
};

// Code page 949: 사진 is BB E7 C1 F8, 진 C1 F8, 똠 8C 63.
const DeleteCase kCp949DeleteCases[] = {
    {"\xC1\xF8",
     "\xBB\xE7\xC1\xF8"
     "001.jpg",
     "\xBB\xE7"
     "001.jpg"},
    {"c", "\x8C\x63\x2E\x63", "\x8C\x2E"},
};

// UTF-8: whole characters go, and what stays is still whole characters.
const DeleteCase kUtf8DeleteCases[] = {
    {"진", "사진001.jpg", "사001.jpg"},
    {"사", "사진", "진"},
    {"*진", "사진001.jpg", "001.jpg"},
    {"진*", "사진001.jpg", "사"},
    {"사진_*", "사진_001.jpg", ""},
    {"_*", "사진_001.jpg", "사진"},
    {"??", "사진.jpg", ""},
    {"??", "사진", ""},
    {"a?", "a사진", "진"},
    {"?.jpg", "사진.jpg", "사"},
    {"a?b",
     "a\xEC"
     "b",
     ""},
    {"장", "사진001.jpg", kNotWritten},
    // A byte that is no whole character is deleted as the byte it is.
    {"\xEC", "사진", "\x82\xAC\xA7\x84"},
};

struct DeleteTable {
  std::span<const DeleteCase> cases;
  CodePage cp;
};

TEST(DeleteMatched, Table) {
  const DeleteTable tables[] = {
      {kDeleteCases, CodePage::Utf8},
      {kDeleteCases, CodePage::Cp949},
      {kCp949DeleteCases, CodePage::Cp949},
      {kUtf8DeleteCases, CodePage::Utf8},
  };
  for (const DeleteTable& table : tables) {
    for (const DeleteCase& c : table.cases) {
      std::string name = c.before;
      const bool written = DeleteMatched(c.pattern, name, table.cp);
      EXPECT_EQ(written, c.after != kNotWritten) << "'" << c.pattern << "' on '" << c.before << "'";
      EXPECT_EQ(name, c.after != kNotWritten ? c.after : c.before)
          << "'" << c.pattern << "' on '" << c.before << "'";
    }
  }
}

TEST(DeleteMatched, HostNamesAreReadAsUtf8) {
  std::string name = "사진001.jpg";
  EXPECT_TRUE(DeleteMatched("진", name));
  EXPECT_EQ(name, "사001.jpg");
}

TEST(DeleteMatched, SecondPressWorksOnTheFirstResult) {
  std::string name = "abcabc";
  EXPECT_TRUE(DeleteMatched("b", name));
  EXPECT_FALSE(DeleteMatched("b", name));
  EXPECT_EQ(name, "acac");
}

struct ReplaceCase {
  const char* pattern;
  const char* replacement;
  std::string before;
  const char* after;  // kNotWritten: false comes back and out stays as it was
};

const ReplaceCase kReplaceCases[] = {
    // Each match gives one replacement; the bytes between matches stay.
    {"a*b??cdefg", "KKK", "a1234b56cdefg78910a1234b56cdefg7891111", "KKK78910KKK7891111"},
    {"b", "X", "abcabc", "aXcaXc"},
    {"ab", "X", "axbyab", "axbyX"},
    {"a?c", "X", "abxabc", "abxX"},
    {"photo", "pic", "deep_photo", "deep_pic"},
    {"?", "X", "abc", "XXX"},
    {"??", "X", "abcde", "XXe"},
    {"*", "X", "abc", "X"},
    {"*c", "X", "abcabc", "XX"},
    {"a*", "X", "xab", "xX"},
    {".*", "X", "file.name.txt", "fileX"},
    {"*.", "X", "file.name.txt", "XXtxt"},
    {"(*)", "X", "song (1) (2).mp3", "song X X.mp3"},
    {"photo", "img", "photo_photo.jpg", "img_img.jpg"},
    {"a", "XY", "banana", "bXYnXYnXY"},
    {"an", "-", "banana", "b--a"},
    {"a*b", "X", "axxxb ab", "X ab"},
    {"a*??c", "X", "abc", "X"},
    {"*?", "X", "abc", "X"},
    {"b", "b", "abc", "abc"},

    // Nothing matched, or nothing to match or replace with.
    {"*??", "X", "abcdef", kNotWritten},
    {"ac", "X", "abc", kNotWritten},
    {"xyz", "X", "abc", kNotWritten},
    {"b", "", "abcabc", kNotWritten},
    {"", "X", "abc", kNotWritten},
    {"a", "X", "", kNotWritten},

    // Attempts that would repeat forever on the last byte.
    {"x*", "REPL", "abcx", "abcREPL"},
    {"*", "R", "a", "R"},
    {"?*", "R", "a", "R"},
};

// Code page 949: 사진 is BB E7 C1 F8, 진 C1 F8, 장 C0 E5, 똠 8C 63.
const ReplaceCase kCp949ReplaceCases[] = {
    {"??", "X", "\xBB\xE7\xC1\xF8", "XX"},
    {"?", "X", "\xBB\xE7\xC1\xF8", "XXXX"},
    {"\xC1\xF8", "\xC0\xE5",
     "\xBB\xE7\xC1\xF8"
     "001.jpg",
     "\xBB\xE7\xC0\xE5"
     "001.jpg"},
    {"c", "X", "\x8C\x63\x2E\x63", "\x8C\x58\x2E\x58"},
};

const ReplaceCase kUtf8ReplaceCases[] = {
    {"진", "장", "사진001.jpg", "사장001.jpg"},
    {"사", "장", "사진.jpg", "장진.jpg"},
    {"*진", "X", "사진001.jpg", "X001.jpg"},
    {"진*", "X", "사진001.jpg", "사X"},
    {"사진*", "X", "사진_001.jpg", "X"},
    {"사진_*.", "X", "사진_001.jpg", "Xjpg"},
    {"*?진", "X", "사진1", "X1"},
    {"??", "X", "사진", "X"},
    {"?", "X", "사진", "XX"},
    {"???", "X", "사진", kNotWritten},
    {"?", "Y", "가b", "YY"},
};

struct ReplaceTable {
  std::span<const ReplaceCase> cases;
  CodePage cp;
};

TEST(ReplaceMatched, Table) {
  const ReplaceTable tables[] = {
      {kReplaceCases, CodePage::Utf8},
      {kReplaceCases, CodePage::Cp949},
      {kCp949ReplaceCases, CodePage::Cp949},
      {kUtf8ReplaceCases, CodePage::Utf8},
  };
  for (const ReplaceTable& table : tables) {
    for (const ReplaceCase& c : table.cases) {
      std::string out = "untouched";
      const bool written = ReplaceMatched(c.pattern, c.before, out, c.replacement, table.cp);
      EXPECT_EQ(written, c.after != kNotWritten)
          << "'" << c.pattern << "' -> '" << c.replacement << "' on '" << c.before << "'";
      EXPECT_EQ(out, c.after != kNotWritten ? c.after : "untouched")
          << "'" << c.pattern << "' -> '" << c.replacement << "' on '" << c.before << "'";
    }
  }
}

TEST(ReplaceMatched, OutMayBeTheName) {
  std::string name = "banana";
  EXPECT_TRUE(ReplaceMatched("a", name, name, "XYZW"));
  EXPECT_EQ(name, "bXYZWnXYZWnXYZW");
}

TEST(ReplaceMatched, EveryMatchPast127GetsItsReplacement) {
  std::string out;
  EXPECT_TRUE(ReplaceMatched("a", std::string(300, 'a'), out, "XY"));
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "XY";
  EXPECT_EQ(out, expected);
}

TEST(ReplaceMatched, ResultMayGrowUpToTheBoundAndNoFurther) {
  const std::string name(kMaxNameBytes / 2, 'a');
  std::string out;
  EXPECT_TRUE(ReplaceMatched("?", name, out, "XY"));
  EXPECT_EQ(out.size(), kMaxNameBytes);

  out = "untouched";
  EXPECT_THROW(ReplaceMatched("?", name + "b", out, "XY"), NameTooLongError);
  EXPECT_EQ(out, "untouched");
  // A match that ends with a star and the last byte gets one replacement, not one per attempt
  // that could repeat on that byte.
  EXPECT_TRUE(ReplaceMatched("x*", std::string(kMaxNameBytes - 4, 'a') + "x", out, "REPL"));
  EXPECT_EQ(out.size(), kMaxNameBytes);
  // Counted before anything is built: a few bytes could otherwise ask for gigabytes.
  EXPECT_THROW(ReplaceMatched("?", "abc", out, std::string(kMaxNameBytes / 2, 'R')),
               NameTooLongError);
}

TEST(NameTooLongError, SaysHowLong) {
  EXPECT_STREQ(NameTooLongError(2097152).what(),
               "A new name would be 2097152 bytes long; a name may have at most 1048576 bytes");
}

}  // namespace
}  // namespace varnel
