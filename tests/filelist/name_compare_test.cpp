// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/NameCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace varnel {
namespace {

// Each Text row is a near miss that pins one rule of the classifier. "12,34" and "1234,567" show
// that comma groups must match "1,234,567.25". "2023-02-29" against "2024-02-29" shows that a date
// must exist in the calendar. "24:00", "12:60" and "9:5" show the limits on hours and minutes. A
// date and a time must be joined by exactly one space.
TEST(NameKindTest, Table) {
  const struct {
    std::string text;
    NameKind kind;
  } cases[] = {
      {"", NameKind::Empty},
      // Numbers
      {"0", NameKind::Number},
      {"-12", NameKind::Number},
      {"007", NameKind::Number},
      {"1.5", NameKind::Number},
      {"1,234,567.25", NameKind::Number},
      {"1e3", NameKind::Number},
      {"-2.5E-3", NameKind::Number},
      // Dates and times
      {"2023-05-01", NameKind::DateTime},
      {"2023/5/1", NameKind::DateTime},
      {"2023.05.01", NameKind::DateTime},
      {"23-05-01", NameKind::DateTime},
      {"1.2.3", NameKind::DateTime},
      {"2024-02-29", NameKind::DateTime},
      {"09:05:07", NameKind::DateTime},
      {"9:05", NameKind::DateTime},
      {"2023-05-01 09:05", NameKind::DateTime},
      // Texts, among them near misses of the above
      {"a", NameKind::Text},
      {"file10.txt", NameKind::Text},
      {"1.jpg", NameKind::Text},
      {"2023-05-01 사진.jpg", NameKind::Text},
      {"12,34", NameKind::Text},
      {"1234,567", NameKind::Text},
      {",5", NameKind::Text},
      {".5", NameKind::Text},
      {"1.", NameKind::Text},
      {"+5", NameKind::Text},
      {"--1", NameKind::Text},
      {"-", NameKind::Text},
      {"1e", NameKind::Text},
      {"1e999", NameKind::Text},
      {" 1", NameKind::Text},
      {"1 ", NameKind::Text},
      {"2023-02-29", NameKind::Text},
      {"2023-13-01", NameKind::Text},
      {"2023-05/01", NameKind::Text},
      {"0000-01-01", NameKind::Text},
      {"123-01-01", NameKind::Text},
      {"24:00", NameKind::Text},
      {"9:5", NameKind::Text},
      {"12:60", NameKind::Text},
      {"2023-05-01 ", NameKind::Text},
      {"2023-05-01  09:05", NameKind::Text},
  };
  // Only the kind field of the key is checked. The text is streamed into the failure message so
  // that a failing row can be found in the table.
  for (const auto& c : cases)
    EXPECT_EQ(MakeNameKey(c.text).kind, c.kind) << "text \"" << c.text << "\"";
}

TEST(CompareNamesTest, Table) {
  const struct {
    std::string a, b;
    // The expected sign is -1, 0 or 1. The reversed pair must give its negation, and for a 0 row
    // that negation is still 0.
    int order;  // of a against b
  } cases[] = {
      // Texts byte by byte on unsigned values
      {"B", "a", -1},
      {"a", "b", -1},
      {"file10.txt", "file9.txt", -1},
      {"abc", "abcd", -1},
      {"z", "\x80", -1},
      {"a.txt", "a.txt", 0},
      {"a", std::string("a\0", 2), -1},  // a zero byte is not the end of a name
      {std::string("a\0", 2), std::string("a\0\x01", 3), -1},
      {"abcdefgh", "abcdefghi", -1},
      {"abcdefgh1", "abcdefgh01", 1},
      {"abcdefgZ", "abcdefgha", -1},
      // Numbers by value, equal values by bytes
      {"9", "10", -1},
      {"-10", "-9", -1},
      {"-5", "3", -1},
      {"1.5", "2", -1},
      {"999", "1,234", -1},
      {"999", "1e3", -1},
      {"2.5e-1", "1", -1},
      {"1", "1.0", -1},
      {"007", "7", -1},
      // Dates and times by the moment
      {"2023-05-01", "2023-12-01", -1},
      {"2022-12-31", "23-01-01", -1},
      {"99-01-01", "2000-01-01", -1},
      {"2023-05-01", "2023-5-1", -1},
      {"9:05", "10:00", -1},
      {"09:05:07", "09:05:08", -1},
      {"23:59:59", "0001-01-01", -1},
      {"2023-05-01", "2023-05-01 00:01", -1},
      {"2023-05-01 23:59", "2023-05-02", -1},
      {"2023.05.01", "2023/05/01", -1},
      // Between kinds: empty < number < date or time < text
      {"", "-1e300", -1},
      {"", "\t", -1},
      {"99999", "2023-05-01", -1},
      {"1.5", "1.2.3", -1},
      {"2023-05-01", "1a", -1},
      {"12:00", "!", -1},
      {"5", "12,34", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareNames(c.a, c.b), c.order) << "\"" << c.a << "\" vs \"" << c.b << "\"";
    // Comparing the reversed pair checks antisymmetry, which a sort relies on as much as on the
    // forward answer.
    EXPECT_EQ(CompareNames(c.b, c.a), -c.order) << "\"" << c.b << "\" vs \"" << c.a << "\"";
  }
}

// A sort needs a strict weak order; check it on a mix of every kind.
TEST(CompareNamesTest, IsATotalOrderOnMixedNames) {
  // The set mixes names of equal value but different bytes ("1", "1.0", "01", "1e0" and "0",
  // "-0"), so the byte tiebreak must keep each of them distinct. It also holds Text near misses
  // such as "12,34" and "1e999".
  const std::vector<std::string> names = {"",
                                          "0",
                                          "-0",
                                          "1",
                                          "1.0",
                                          "01",
                                          "1e0",
                                          "-3",
                                          "12,345",
                                          "12345",
                                          "2023-05-01",
                                          "23-5-1",
                                          "1.2.3",
                                          "00:00",
                                          "0:00",
                                          "23:59:59",
                                          "2023-05-01 00:00",
                                          "a",
                                          "B",
                                          "file10.txt",
                                          "file9.txt",
                                          "12,34",
                                          "\t",
                                          "\x80",
                                          "1e999"};
  for (const std::string& a : names) {
    EXPECT_EQ(CompareNames(a, a), 0);
    for (const std::string& b : names) {
      // Distinct strings must never compare as 0. A tie between, say, "1" and "1.0" would leave
      // their order up to the sort algorithm.
      if (a != b) {
        EXPECT_NE(CompareNames(a, b), 0) << a << " vs " << b;
      }
      // This loop checks transitivity over every triple, 25 × 25 × 25 = 15625 of them.
      for (const std::string& c : names) {
        if (CompareNames(a, b) < 0 && CompareNames(b, c) < 0) {
          EXPECT_LT(CompareNames(a, c), 0) << a << " < " << b << " < " << c;
        }
      }
    }
  }
}

}  // namespace
}  // namespace varnel
