// SPDX-License-Identifier: GPL-3.0-or-later
// The start value and the number text, against an independent reading. Input: the start value,
// NUL, the digit pattern.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "ops/NameOps.h"

using namespace varnel;
using varnel::fuzz::Require;

namespace {

// Maps one hexadecimal digit of either case to its value. Any other character gives 99, which is
// at least as large as either base, so the caller's "digit >= base" test refuses it: 'g' gives 99
// and is refused.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Blanks, a sign, then decimal digits for a value in 32 bits, or "$", "x" or "0x" and
// hexadecimal digits for a bit pattern in 32 bits that the sign negates; nothing else.
std::optional<std::int32_t> Independent(std::string text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool minus = false;
  // The sign is consumed whichever it is, and only '-' sets minus; "+5" reads as 5.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) minus = text[i++] == '-';
  unsigned base = 10;
  // "0x" is tested before the one-byte prefixes, so "0x1F" is read as hexadecimal rather than as
  // decimal "0" followed by an 'x' that would be refused.
  if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
    base = 16;
    i += 2;
  } else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i += 1;
  }
  // Nothing left after the blanks, sign and prefix is refused, as for "", "-" or "$".
  if (i == text.size()) return std::nullopt;
  // After each digit the value is held at or below 0xFFFFFFFF, so the next step reaches at most
  // about 16 times that, which this accumulator cannot overflow.
  unsigned __int128 value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit >= static_cast<int>(base)) return std::nullopt;
    value = value * base + static_cast<unsigned>(digit);
    // The limit applies to the magnitude in both bases, so "$100000000" is refused while leading
    // zeros such as "$000000001" still pass.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  const auto wide = static_cast<std::int64_t>(value);
  if (base == 16) {
    // For hexadecimal, the sign negates in 64 bits and only the low 32 bits are kept. "-$1"
    // becomes 0xFFFFFFFF, which is -1, and so does "$FFFFFFFF"; "-$80000000" becomes INT32_MIN.
    const std::uint32_t bits = static_cast<std::uint32_t>(minus ? -wide : wide);
    return static_cast<std::int32_t>(bits);
  }
  const std::int64_t signedValue = minus ? -wide : wide;
  // A decimal value must fit a signed 32-bit range: "2147483648" is refused, while "-2147483648"
  // is accepted.
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(signedValue);
}

// StrToInt must either return exactly the independent reading, or throw ConversionError just when
// that reading refuses, with the fixed message that quotes the text.
void CheckStartValue(std::string_view text) {
  const std::optional<std::int32_t> expected = Independent(std::string(text));
  try {
    const std::int32_t value = StrToInt(text);
    Require(expected.has_value() && *expected == value, "StrToInt agrees with the reading");
  } catch (const ConversionError& error) {
    Require(!expected.has_value(), "StrToInt refuses only what the reading refuses");
    Require(error.what() ==
                "'" + std::string(text) +
                    "' is not a number: the start value takes hexadecimal digits after \"$\", "
                    "\"x\" or \"0x\" (up to 8) or decimal digits from -2147483648 to 2147483647",
            "the refusal quotes the text");
  }
}

// The width is the count of '0' bytes in the pattern, and other bytes are ignored. The counter's
// sign, digits, value and padding are each checked against it.
void CheckNumberText(std::int32_t counter, std::string_view digitPattern) {
  const std::string text = NumberText(counter, digitPattern);
  std::size_t width = 0;
  for (const char c : digitPattern) width += c == '0';
  const bool negative = counter < 0;
  const std::string digits = text.substr(negative ? 1 : 0);
  Require(!negative || text[0] == '-', "a negative number has its sign first");
  // At least one digit is required even with no zeros in the pattern, so counter 0 with pattern ""
  // must give "0".
  Require(digits.size() >= std::max<std::size_t>(width, 1), "at least as many digits as zeros");
  Require(digits.find_first_not_of("0123456789") == std::string::npos, "only digits follow");
  // The magnitude is taken in 64 bits, because for INT32_MIN it is 2147483648, which does not fit
  // 32 bits.
  const std::int64_t magnitude = negative ? -static_cast<std::int64_t>(counter) : counter;
  // Leading zeros are stripped but the last digit is always kept, so "000" gives "0", which
  // matches std::to_string(0). For an all-zero string, find_first_not_of gives npos and the min
  // clamps it.
  const std::size_t firstNonZero = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  Require(digits.substr(firstNonZero) == std::to_string(magnitude),
          "the digits give the counter's magnitude");
  // Padding is allowed only up to the width: with width 3 and counter 7, "007" passes, while
  // "0007" would fail.
  Require(digits.size() == width || digits.size() == 1 || digits[0] != '0',
          "zeros are added only up to the width");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is split at its NUL into the start-value text and the digit pattern.
  const auto fields = fuzz::Fields(fuzz::AsText(data, size), 2);
  CheckStartValue(fields[0]);
  std::uint32_t bits = 0;
  // The counter is built big-endian from up to the first four input bytes, which are also the
  // start of the start-value text. A single byte 0x35 gives 53, and "12" gives 0x3132.
  for (std::size_t i = 0; i < 4 && i < size; ++i) bits = (bits << 8) | data[i];
  CheckNumberText(static_cast<std::int32_t>(bits), fields[1]);
  return 0;
}
