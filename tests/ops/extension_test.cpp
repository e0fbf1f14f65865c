// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/CodePage.h"
#include "ops/NameOps.h"

#include <gtest/gtest.h>

#include <string>

namespace varnel {
namespace {

struct SplitCase {
  std::string name;
  CodePage cp;
  const char* stem;
  const char* extension;
};

const SplitCase kSplitCases[] = {
    // The last dot begins the extension unless a separator follows it.
    {"report.txt", CodePage::Utf8, "report", ".txt"},
    {"a.b.c", CodePage::Utf8, "a.b", ".c"},
    {".x", CodePage::Utf8, "", ".x"},
    {"a.", CodePage::Utf8, "a", "."},
    {"abc", CodePage::Utf8, "abc", ""},
    {"a.b\\c", CodePage::Utf8, "a.b\\c", ""},
    {"a.b/c", CodePage::Utf8, "a.b/c", ""},
    {"x:y.z", CodePage::Utf8, "x:y", ".z"},
    {"", CodePage::Utf8, "", ""},

    // Korean names: UTF-8 and code page 949 (사진 is BB E7 C1 F8).
    {"사진.jpg", CodePage::Utf8, "사진", ".jpg"},
    {"\xBB\xE7\xC1\xF8.jpg", CodePage::Cp949, "\xBB\xE7\xC1\xF8", ".jpg"},

    // A separator byte that is the second byte of a double-byte character does not count.
    {"ab.c\x81.", CodePage::Cp949, "ab", ".c\x81."},
    {"ab.c\x81.", CodePage::Utf8, "ab.c\x81", "."},
    {"a.\x81\\", CodePage::Cp949, "a", ".\x81\\"},
    {"a.\x81\\", CodePage::Utf8, "a.\x81\\", ""},
    // A lead byte with nothing after it.
    {"a.b\x81", CodePage::Cp949, "a", ".b\x81"},
};

TEST(SplitExtension, Table) {
  for (const SplitCase& c : kSplitCases) {
    const NameSplit split = SplitExtension(c.name, c.cp);
    EXPECT_EQ(split.stem, c.stem) << c.name;
    EXPECT_EQ(split.extension, c.extension) << c.name;
  }
}

TEST(HostCodePage, IsUtf8) { EXPECT_EQ(HostCodePage(), CodePage::Utf8); }

struct InsertCase {
  std::string name;
  const char* text;
  const char* frontFree;
  const char* frontAtDot;
  const char* endFree;
  const char* endAtDot;
};

const InsertCase kInsertCases[] = {
    // The anchored forms land just before or just after the dot.
    {"report.txt", "X", "Xreport.txt", "reportX.txt", "report.txtX", "report.Xtxt"},
    {"a.b.c", "X", "Xa.b.c", "a.bX.c", "a.b.cX", "a.b.Xc"},
    {".x", "X", "X.x", "X.x", ".xX", ".Xx"},
    {"a.", "X", "Xa.", "aX.", "a.X", "a.X"},

    // Without an extension the anchor changes nothing.
    {"abc", "X", "Xabc", "Xabc", "abcX", "abcX"},
    {"a.b\\c", "X", "Xa.b\\c", "Xa.b\\c", "a.b\\cX", "a.b\\cX"},
    {"x:a", "X", "Xx:a", "Xx:a", "x:aX", "x:aX"},

    // The text is taken as it is.
    {"a.txt", "copy.", "copy.a.txt", "acopy..txt", "a.txtcopy.", "a.copy.txt"},
    {"a.txt", "", "a.txt", "a.txt", "a.txt", "a.txt"},
    {".x", "001", "001.x", "001.x", ".x001", ".001x"},
    {"사진.jpg", "_1", "_1사진.jpg", "사진_1.jpg", "사진.jpg_1", "사진._1jpg"},
};

TEST(InsertAt, Table) {
  for (const InsertCase& c : kInsertCases) {
    const CodePage cp = CodePage::Utf8;
    EXPECT_EQ(InsertAt(c.name, c.text, Placement::Front, false, cp), c.frontFree) << c.name;
    EXPECT_EQ(InsertAt(c.name, c.text, Placement::Front, true, cp), c.frontAtDot) << c.name;
    EXPECT_EQ(InsertAt(c.name, c.text, Placement::End, false, cp), c.endFree) << c.name;
    EXPECT_EQ(InsertAt(c.name, c.text, Placement::End, true, cp), c.endAtDot) << c.name;
  }
}

TEST(InsertAt, HonoursTheCodePageWhenFindingTheDot) {
  const std::string name = "ab.c\x81.";
  EXPECT_EQ(InsertAt(name, "X", Placement::End, true, CodePage::Cp949), "ab.Xc\x81.");
  EXPECT_EQ(InsertAt(name, "X", Placement::End, true, CodePage::Utf8), "ab.c\x81.X");
}

TEST(InsertAt, ResultMayGrowUpToTheBoundAndNoFurther) {
  const std::string name(kMaxNameBytes - 1, 'a');
  EXPECT_EQ(InsertAt(name, "b", Placement::Front, false, CodePage::Utf8).size(), kMaxNameBytes);
  EXPECT_THROW(InsertAt(name, "bc", Placement::End, true, CodePage::Utf8), NameTooLongError);
}

}  // namespace
}  // namespace varnel
