// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/Wildcard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "GlobStretch.h"

namespace varnel {
namespace {

// One character per byte of the name: '.' for no match, else the match number.
std::string MarksText(const MatchMarks& m) {
  std::string text;
  for (const int k : m.marks) text += k == 0 ? '.' : static_cast<char>('0' + k);
  return text;
}

int HighestMark(const std::string& marksText) {
  int highest = 0;
  for (const char c : marksText) {
    if (c != '.') highest = std::max(highest, c - '0');
  }
  return highest;
}

TEST(FindFrom, FindsAtOrAfterFrom) {
  struct Case {
    std::size_t from;
    char c;
    const char* text;
    std::ptrdiff_t expected;
  };
  const Case cases[] = {
      // "?" fits wherever there is a byte.
      {0, '?', "abc", 0},
      {2, '?', "abc", 2},
      {3, '?', "abc", -1},
      {0, '?', "", -1},
      // A literal is found at its next occurrence.
      {0, 'b', "abcb", 1},
      {2, 'b', "abcb", 3},
      {4, 'b', "abcb", -1},
      {100, 'b', "abcb", -1},
      {0, 'B', "abcb", -1},
      // Bytes above 0x7F compare like any other.
      {0, '\xF8', "\xBB\xE7\xC1\xF8", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFrom(c.from, c.c, c.text), c.expected)
        << "from " << c.from << " c '" << c.c << "' text '" << c.text << "'";
  }
}

constexpr const char* kSame = nullptr;

struct MarkCase {
  const char* pattern;
  std::string name;
  const char* deleteMarks;
  const char* replaceMarks;  // kSame: as in the delete variant
};

// Cases whose pattern is plain ASCII or whose bytes no code page reads differently.
const MarkCase kMarkCases[] = {
    // Both variants agree.
    {"a*b??cdefg", "a1234b56cdefg78910a1234b56cdefg7891111",
     "1111111111111.....2222222222222.......", kSame},
    {"b", "abcabc", ".1..2.", kSame},
    {"?", "abc", "123", kSame},
    {"??", "abcde", "1122.", kSame},
    {"*", "abc", "111", kSame},
    {"*c", "abcabc", "111222", kSame},
    {"a*", "xab", ".11", kSame},
    {"a*b", "a1b2b", "111..", kSame},
    {"*e", "file.name.txt", "111122222....", kSame},
    {"a*b", "axxxb ab", "11111...", kSame},
    {"abcdef", "abc", "...", kSame},
    {"A", "abc", "...", kSame},
    {"ab**", "ab", "11", kSame},

    // A match is one stretch of the name: what follows the first element must stand right after
    // it, and an attempt that fails begins again one character past its first element.
    {"ac", "abc", "...", kSame},
    {"ab", "axbyab", "....11", kSame},
    {"a?c", "abxabc", "...111", kSame},
    {"?b", "abcab", "11.22", kSame},
    {"ab", "aab", ".11", kSame},
    {"ab", "axxa", "....", kSame},
    {"*bx", "abcabx", "111111", kSame},
    {" (2)", "Report final (2).docx", "............1111.....", kSame},
    {" (copy)", "Holiday photo (copy 2).jpg", "..........................", kSame},
    {"photo", "deep_photo", ".....11111", kSame},

    // A run of stars is one star.
    {"a**b", "a1b2b", "111..", kSame},
    {"a***c", "a1c2c3c", "111....", kSame},

    // The variants read the bytes after a star differently.
    {"a*??c", "abc", "...", "111"},
    {"*?", "abc", "123", "111"},
    {"*??", "abcdef", "112233", "......"},
    {"a*?", "abcabc", "11.22.", "111111"},
    {"a*?*c", "a1c2c", "111..", kSame},

    // A match that ends with a star without a target is the last: further attempts would only
    // give the name's last character a new number, forever.
    {"x*", "abcx", "...1", kSame},
    {"*", "a", "1", kSame},
    {"?*", "a", "1", kSame},
    {"a*", "a", "1", kSame},
    {"x**", "abcx", "...1", kSame},
};

// Code page 949 bytes are matched one at a time: 사진 is BB E7 C1 F8, 똠 is 8C 63.
const MarkCase kCp949MarkCases[] = {
    {"??", "\xBB\xE7\xC1\xF8", "1122", kSame},
    {"c", "\x8C\x63\x2E\x63", ".1.2", kSame},
    {"\xC1\xF8",
     "\xBB\xE7\xC1\xF8"
     "001.jpg",
     "..11.......", kSame},
    // Read as code page 949, the UTF-8 bytes of 진 are three separate bytes, and "?" takes one
    // byte of them.
    {"진", "사진1", "...111.", kSame},
    {"??", "사진", "112233", kSame},
};

// UTF-8: a character of the pattern is placed whole, never spread over several characters;
// Hangul syllables share lead bytes (사 is EC 82 AC, 진 EC A7 84, 장 EC 9E A5).
const MarkCase kUtf8MarkCases[] = {
    {"진", "사진1", "...111.", kSame},
    {"진", "진사진", "111...222", kSame},
    {"*진", "사진001.jpg", "111111.......", kSame},
    {"진*", "사진001.jpg", "...1111111111", kSame},
    {"사진*", "사진_001.jpg", "11111111111111", kSame},
    {"a**진", "a진b진", "1111....", kSame},
    {"*?진", "사진1", "111111.", kSame},
    {"é", "café.jpg", "...11....", kSame},
    {"\xF0\x9F\x98\x80",
     "a\xF0\x9F\x98\x80"
     "b\xF0\x9F\x98\x80",
     ".1111.2222", kSame},
    // "?" stands for one whole character, however many bytes it has.
    {"??", "사진", "111111", kSame},
    {"?", "사진", "111222", kSame},
    {"???", "사진", "......", kSame},
    {"a?", "a사진", "1111...", kSame},
    {"?.jpg", "사진.jpg", "...1111111", kSame},
    // Sizes count characters: after a match of one syllable, one letter is enough for another.
    {"?", "가b", "1112", kSame},
    {"*", "사", "111", kSame},
    {"?", "é\xF0\x9F\x98\x80", "112222", kSame},
    {"*?", "사진", "111222", "111111"},
    // A byte that opens no valid character is a character of its own: a stray continuation
    // byte, a cut-off character, an overlong form, a surrogate.
    {"?",
     "\x84"
     "a",
     "12", kSame},
    {"?", "\xEC\xA7", "12", kSame},
    {"?", "\xC0\xAF", "12", kSame},
    {"?", "\xED\xA0\x80", "123", kSame},
    {"a?b",
     "a\xEC"
     "b",
     "111", kSame},
    // Bytes that do not make a whole character are matched one at a time.
    {"\xEC", "사진1", "1..2...", kSame},
    {"\xEC\xA7", "사진", "...11.", kSame},
    {"\xA7\x84", "사진", "....11", kSame},
};

struct MarkTable {
  std::span<const MarkCase> cases;
  CodePage cp;
  const char* name;
};

TEST(MarkMatches, Table) {
  const MarkTable tables[] = {
      {kMarkCases, CodePage::Utf8, "UTF-8"},
      {kMarkCases, CodePage::Cp949, "949"},
      {kCp949MarkCases, CodePage::Cp949, "949"},
      {kUtf8MarkCases, CodePage::Utf8, "UTF-8"},
  };
  for (const MarkTable& table : tables) {
    for (const MarkCase& c : table.cases) {
      for (const MatchVariant variant : {MatchVariant::Delete, MatchVariant::Replace}) {
        const bool isDelete = variant == MatchVariant::Delete;
        const std::string expected =
            isDelete || c.replaceMarks == kSame ? c.deleteMarks : c.replaceMarks;
        const MatchMarks m = MarkMatches(c.pattern, c.name, variant, table.cp);
        const std::string what = std::string(isDelete ? "delete" : "replace") + " '" + c.pattern +
                                 "' on '" + c.name + "' as " + table.name;
        EXPECT_EQ(MarksText(m), expected) << what;
        EXPECT_EQ(m.count, HighestMark(expected)) << what;
      }
    }
  }
}

TEST(MarkMatches, EmptyPatternOrNameGivesNoMatch) {
  for (const MatchVariant variant : {MatchVariant::Delete, MatchVariant::Replace}) {
    const MatchMarks noPattern = MarkMatches("", "abc", variant);
    EXPECT_EQ(noPattern.count, 0);
    EXPECT_EQ(MarksText(noPattern), "...");
    EXPECT_EQ(MarkMatches("*", "", variant).count, 0);
  }
}

TEST(MarkMatches, NumbersEveryMatchPast127) {
  const MatchMarks m = MarkMatches("a", std::string(300, 'a'), MatchVariant::Delete);
  ASSERT_EQ(m.count, 300);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(m.marks[static_cast<std::size_t>(i)], i + 1);
}

TEST(MarkMatches, StarsReachBackOnlyToTheirOwnMatchPast127) {
  // With narrow cells, match 128 read as negative and let later stars swallow earlier matches.
  std::string name;
  for (int i = 0; i < 200; ++i) name += "xb";
  const MatchMarks m = MarkMatches("*b", name, MatchVariant::Delete);
  ASSERT_EQ(m.count, 200);
  for (std::size_t i = 0; i < name.size(); ++i) EXPECT_EQ(m.marks[i], static_cast<int>(i / 2 + 1));
}

TEST(MarkMatches, MegabyteNamesEndWithSoundMarks) {
  std::string name;
  while (name.size() < (2u << 20)) name += "ab.cd-";
  const int bytes = static_cast<int>(name.size());
  const int blocks = bytes / 6;
  struct Case {
    const char* pattern;
    int deleteCount;
    int replaceCount;
  };
  const Case cases[] = {
      {"?", bytes, bytes},
      {"*?", bytes, 1},
      {"a*b", blocks, blocks},
      {"*.", blocks, blocks},
  };
  for (const Case& c : cases) {
    for (const MatchVariant variant : {MatchVariant::Delete, MatchVariant::Replace}) {
      const MatchMarks m = MarkMatches(c.pattern, name, variant);
      ASSERT_EQ(m.marks.size(), name.size());
      EXPECT_EQ(m.count, variant == MatchVariant::Delete ? c.deleteCount : c.replaceCount)
          << c.pattern;
      EXPECT_EQ(*std::max_element(m.marks.begin(), m.marks.end()), m.count) << c.pattern;
    }
  }
}

// Whatever the texts, every match is one stretch of the name that the pattern matches as a glob,
// after the one before.
TEST(MarkMatches, RandomTextsGiveGlobStretchesInOrder) {
  std::mt19937 random(12345);
  auto randomText = [&](const std::vector<std::string>& pieces, int maxLength) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(1, maxLength)(random);
    for (int i = 0; i < length; ++i) {
      text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    }
    return text;
  };
  const std::vector<std::string> patternPieces = {"a", "b", "*", "?", "사"};
  const std::vector<std::string> namePieces = {"a", "b", "c", "사", "\xEC"};
  for (int round = 0; round < 20000; ++round) {
    const std::string pattern = randomText(patternPieces, 6);
    const std::string name = randomText(namePieces, 14);
    for (const CodePage cp : {CodePage::Utf8, CodePage::Cp949}) {
      for (const MatchVariant variant : {MatchVariant::Delete, MatchVariant::Replace}) {
        const MatchMarks m = MarkMatches(pattern, name, variant, cp);
        const char* fault = fuzz::StretchFault(m, pattern, name, variant, cp);
        ASSERT_EQ(fault, nullptr) << fault << ": " << pattern << " on " << name << ": "
                                  << MarksText(m);
      }
    }
  }
}

// A matcher kept for many names, as a sweep keeps one, marks each name as a fresh one would:
// nothing of a longer name or of more matches before stays behind.
TEST(WildcardMatcher, EachNameAsIfAlone) {
  const std::vector<std::string> names = {"abcabcabcabc", "ab", "", "cab", "bbbbbbbbb", "c", "abc"};
  for (const char* pattern : {"ab", "b", "*b", "a*", "?", "b?c"}) {
    for (const MatchVariant variant : {MatchVariant::Delete, MatchVariant::Replace}) {
      WildcardMatcher matcher(pattern, variant);
      for (const std::string& name : names) {
        const MatchMarks alone = MarkMatches(pattern, name, variant);
        const MatchMarks& kept = matcher.Mark(name);
        EXPECT_EQ(kept.count, alone.count) << pattern << " on " << name;
        EXPECT_EQ(kept.marks, alone.marks) << pattern << " on " << name;
      }
    }
  }
}

// Under UTF-8, a pattern of whole characters and stars never splits a character of the name
// between a match and the bytes that stay, whichever characters share lead bytes.
TEST(MarkMatches, RandomUtf8TextsKeepCharactersWhole) {
  std::mt19937 random(54321);
  const std::vector<std::string> patternPieces = {"사", "진", "a", "*"};
  const std::vector<std::string> namePieces = {"사", "진", "장", "a"};
  auto randomPieces = [&](const std::vector<std::string>& pieces, int maxLength) {
    std::vector<std::string> text(std::uniform_int_distribution<std::size_t>(1, maxLength)(random));
    for (std::string& piece : text) {
      piece = pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    }
    return text;
  };
  for (int round = 0; round < 5000; ++round) {
    std::string pattern;
    for (const std::string& piece : randomPieces(patternPieces, 5)) pattern += piece;
    const std::vector<std::string> characters = randomPieces(namePieces, 10);
    std::string name;
    for (const std::string& piece : characters) name += piece;
    for (const MatchVariant variant : {MatchVariant::Delete, MatchVariant::Replace}) {
      const MatchMarks m = MarkMatches(pattern, name, variant, CodePage::Utf8);
      std::size_t start = 0;
      for (const std::string& character : characters) {
        for (std::size_t j = 1; j < character.size(); ++j) {
          ASSERT_EQ(m.marks[start + j], m.marks[start])
              << pattern << " on " << name << ": " << MarksText(m);
        }
        start += character.size();
      }
    }
  }
}

}  // namespace
}  // namespace varnel
