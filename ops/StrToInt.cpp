// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "ops/NameOps.h"

namespace varnel {

namespace {

// Maps one hex digit of either case to 0 to 15; ReadDigits rejects digits at or above its base, so
// decimal parsing uses this too.
std::optional<unsigned> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

// One or more digits of the base filling the whole text, with value at most limit.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, unsigned base,
                                        std::uint64_t limit) {
  // Empty digits fail, so a bare sign or a bare introducer such as "0x" is rejected.
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const std::optional<unsigned> d = HexDigitValue(c);
    if (!d || *d >= base) return std::nullopt;
    value = value * base + *d;
    if (value > limit) return std::nullopt;  // also keeps the next step from overflowing
  }
  return value;
}

// Returns 0 when the text is decimal. "0x10" would otherwise fail as decimal at the 'x'.
std::size_t HexIntroducerLength(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) return 2;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) return 1;
  return 0;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  // Only leading spaces are skipped; a trailing space fails in ReadDigits. The min turns npos (all
  // spaces) into an empty text.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = text.starts_with('-');
  // Only one sign is taken and it precedes the introducer, as in "-$FF"; "--5" fails.
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  if (const std::size_t introducer = HexIntroducerLength(text)) {
    const std::optional<std::uint64_t> bits = ReadDigits(text.substr(introducer), 16, 0xFFFFFFFFu);
    if (!bits) return std::nullopt;
    // The digits are a two's-complement bit pattern; the sign negates it modulo 2^32.
    const auto pattern = static_cast<std::uint32_t>(*bits);
    // Example: "-$1" gives pattern 1, 0u - 1 = 0xFFFFFFFF, so -1. "$FFFFFFFF" also gives -1.
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
  }

  // The negative limit is one larger so that "-2147483648" is accepted.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  const std::optional<std::uint64_t> magnitude = ReadDigits(text, 10, limit);
  if (!magnitude) return std::nullopt;
  const auto value = static_cast<std::int64_t>(*magnitude);
  // Negating in 64 bits keeps -2147483648 from overflowing before the narrowing cast.
  return static_cast<std::int32_t>(negative ? -value : value);
}

// What was typed, and what a start value may be.
std::string ConversionMessage(std::string_view text) {
  std::string message = "'";
  message.append(text).append(
      "' is not a number: the start value takes hexadecimal digits after \"$\", \"x\" or \"0x\" "
      "(up to 8) or decimal digits from -2147483648 to 2147483647");
  return message;
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(ConversionMessage(text)) {}

std::int32_t StrToInt(std::string_view text) {
  const std::optional<std::int32_t> value = ParseInt32(text);
  // The message quotes the text as given, before spaces and sign are stripped.
  if (!value) throw ConversionError(text);
  return *value;
}

}  // namespace varnel
