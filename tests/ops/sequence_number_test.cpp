// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameOps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace varnel {
namespace {

// These are the bounds of the start value: decimal input outside them is rejected, and hex input
// wraps into them.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct StartValueCase {
  const char* text;
  // The value is nullopt when the text must throw ConversionError.
  std::optional<std::int32_t> value;  // nullopt: not a valid integer value
};

// Hex takes up to 8 significant digits read as 32-bit two's complement, so $FFFFFFFF is -1 and
// negating it gives 1. -$80000000 negates kMin and wraps back to kMin. Leading zeros do not count
// toward the limit, so "$000000000FF" is 255. Only spaces may lead; a tab or a trailing blank
// fails.
const StartValueCase kStartValueCases[] = {
    // Decimal.
    {"   5", 5},
    {"+5", 5},
    {"0005", 5},
    {"-0", 0},
    {"2147483647", kMax},
    {"-2147483648", kMin},
    {"00000000002147483647", kMax},

    // Hexadecimal: every introducer, either case of digits, 32-bit two's complement.
    {"$1F", 31},
    {"x1F", 31},
    {"X1f", 31},
    {"0x1F", 31},
    {"0X1f", 31},
    {"-$10", -16},
    {"+0x10", 16},
    {"  -x10", -16},
    {"$FFFFFFFF", -1},
    {"-$FFFFFFFF", 1},
    {"$80000000", kMin},
    {"-$80000000", kMin},
    {"$000000000FF", 255},

    // Out of range.
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999999", std::nullopt},
    {"$100000000", std::nullopt},
    {"0x10000000000000000", std::nullopt},

    // Nothing but the number, with blanks only in front.
    {"5 ", std::nullopt},
    {"- 5", std::nullopt},
    {"\t5", std::nullopt},
    {"5a", std::nullopt},
    {"12 34", std::nullopt},
    {"--5", std::nullopt},
    {"+-5", std::nullopt},
    {"$ 1", std::nullopt},
    {"0x-1", std::nullopt},
    {"0x1G", std::nullopt},

    // No digits, or digits of another kind of number.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"x", std::nullopt},
    {"0x", std::nullopt},
    {"-$", std::nullopt},
    {"5.0", std::nullopt},
    {"1e3", std::nullopt},
    {"\xEF\xBC\x95", std::nullopt},  // a full-width 5
};

TEST(StrToInt, Table) {
  for (const StartValueCase& c : kStartValueCases) {
    if (c.value) {
      // The valid case is checked and the rest of the loop is skipped.
      EXPECT_EQ(StrToInt(c.text), *c.value) << "'" << c.text << "'";
      continue;
    }
    try {
      const std::int32_t v = StrToInt(c.text);
      // Reaching here means bad text was accepted; the value it gave is reported.
      ADD_FAILURE() << "'" << c.text << "' gave " << v;
    } catch (const ConversionError& e) {
      // Every bad text gets the same message, with only the quoted input changing.
      EXPECT_EQ(e.what(),
                "'" + std::string(c.text) +
                    "' is not a number: the start value takes hexadecimal digits after \"$\", "
                    "\"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647");
    }
  }
}

TEST(StrToInt, MessageQuotesTheTextExactlyAsTyped) {
  try {
    // The blanks on both sides appear unchanged inside the quotes.
    StrToInt("  5 ");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "'  5 ' is not a number: the start value takes hexadecimal digits after \"$\", "
                 "\"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647");
  }
  try {
    StrToInt("");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "'' is not a number: the start value takes hexadecimal digits after \"$\", \"x\" "
                 "or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647");
  }
}

struct NumberTextCase {
  std::int32_t counter;
  const char* digits1;
  const char* digits2;
  const char* digits3;
  const char* digits4;
};

// The width is the number of zeros in the pattern. Digits are padded on the left to that width and
// never cut. The sign sits outside the padding: -1 with "000" gives "-001", and kMin stays 11
// characters long.
const NumberTextCase kNumberTextCases[] = {
    // Zeros on the left up to the width, never cut.
    {0, "0", "00", "000", "0000"},
    {7, "7", "07", "007", "0007"},
    {42, "42", "42", "042", "0042"},
    {998, "998", "998", "998", "0998"},
    {1000, "1000", "1000", "1000", "1000"},
    {1234, "1234", "1234", "1234", "1234"},
    {kMax, "2147483647", "2147483647", "2147483647", "2147483647"},

    // The sign goes in front of the padded digits.
    {-1, "-1", "-01", "-001", "-0001"},
    {-3, "-3", "-03", "-003", "-0003"},
    {-12345, "-12345", "-12345", "-12345", "-12345"},
    {kMin, "-2147483648", "-2147483648", "-2147483648", "-2147483648"},
};

TEST(NumberText, Table) {
  for (const NumberTextCase& c : kNumberTextCases) {
    // Each counter is formatted with widths one to four.
    EXPECT_EQ(NumberText(c.counter, "0"), c.digits1) << c.counter;
    EXPECT_EQ(NumberText(c.counter, "00"), c.digits2) << c.counter;
    EXPECT_EQ(NumberText(c.counter, "000"), c.digits3) << c.counter;
    EXPECT_EQ(NumberText(c.counter, "0000"), c.digits4) << c.counter;
  }
}

}  // namespace
}  // namespace varnel
