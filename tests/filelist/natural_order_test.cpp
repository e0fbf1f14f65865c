// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace varnel {
namespace {

TEST(NaturalOrderTest, Table) {
  const struct {
    std::string a, b;
    int order;  // the sign of CompareNatural(a, b)
  } cases[] = {
      // Runs of digits by value
      {"IMG_2.jpg", "IMG_10.jpg", -1},
      {"a2", "a10", -1},
      {"a9z", "a10a", -1},
      {"1", "2", -1},
      {"x99999999999999999999999", "x100000000000000000000000", -1},  // beyond 64 bits
      {"v1.10", "v1.9", 1},
      {"a1b2", "a1b10", -1},
      // A run of digits that goes on past the bytes both names begin with
      {"a123", "a1234", -1},
      {"x10b", "x1a", 1},
      {"dir/IMG_19.jpg", "dir/IMG_100.jpg", -1},
      {"a0012", "a012", -1},
      // Leading zeros tie on value, then the bytes decide
      {"a01", "a1", -1},
      {"a1", "a01", 1},
      {"a007b", "a7c", -1},  // "b" < "c" decides before the bytes are read again
      {"a0", "a00", -1},
      {"a00", "a0b", -1},
      // A name before every longer name it begins
      {"a", "a01", -1},
      {"a01", "a1b", -1},
      {"", "a", -1},
      {"a", "a", 0},
      {"", "", 0},
      // A run of digits against another byte: as its first digit's byte
      {"a1", "a/", 1},   // '/' 0x2F before '0'
      {"a9", "a:", -1},  // ':' 0x3A after '9'
      {"a10", "ab", -1},
      // Other bytes unsigned, case counts, no locale
      {"A1", "a", -1},
      {"B", "a", -1},
      {"a", "\xc3\xa9", -1},
      {"\x7f", "\x80", -1},
      {"z", "\xff", -1},
  };
  for (const auto& c : cases) {
    const int got = CompareNatural(c.a, c.b);
    EXPECT_EQ((got > 0) - (got < 0), c.order) << "'" << c.a << "' vs '" << c.b << "'";
  }
}

TEST(NaturalOrderTest, SortsATableOfNamesIntoOneTotalOrder) {
  const std::vector<std::string> sorted = {
      "",    "A1", "B",  "a",   "a/",    "a0",  "a00", "a0b", "a01",     "a1",
      "a1b", "a2", "a9", "a10", "a010b", "a11", "a:",  "ab",  "b01.jpg", "b1.jpg",
  };
  // Both directions of every pair agree, and an order with these pairs is transitive.
  for (std::size_t i = 0; i < sorted.size(); ++i)
    for (std::size_t j = 0; j < sorted.size(); ++j) {
      const int got = CompareNatural(sorted[i], sorted[j]);
      EXPECT_EQ((got > 0) - (got < 0), (i > j) - (i < j)) << sorted[i] << " vs " << sorted[j];
    }
  std::vector<std::string> names(sorted.rbegin(), sorted.rend());
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return CompareNatural(a, b) < 0; });
  EXPECT_EQ(names, sorted);
}

}  // namespace
}  // namespace varnel
