// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The operations on one new name. Each works on the whole byte string; none can overflow.
// Those that can make a name longer throw NameTooLongError instead of building one that could
// never be a file name (it would only exhaust memory), and then change nothing.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ops/CodePage.h"

namespace varnel {

// The most bytes a new name may grow to: far beyond any file system's limit, far below what
// repeated replaces and inserts would otherwise reach.
inline constexpr std::size_t kMaxNameBytes = std::size_t{1} << 20;

// An operation would give a name more than kMaxNameBytes bytes; what() says how many.
class NameTooLongError : public std::length_error {
 public:
  explicit NameTooLongError(std::size_t bytes);
};

// Throws NameTooLongError when a new name of that many bytes would pass kMaxNameBytes.
void CheckNewNameLength(std::size_t bytes);

// Removes every byte that the delete variant matches; false (name untouched) when nothing matched.
bool DeleteMatched(std::string_view pattern, std::string& name, CodePage cp = HostCodePage());

// Builds in out the name with each replace-variant match replaced by replacement once;
// false (out untouched) when the pattern, name or replacement is empty or nothing matched.
// Throws NameTooLongError (out untouched) for a result past kMaxNameBytes.
bool ReplaceMatched(std::string_view pattern, std::string_view name, std::string& out,
                    std::string_view replacement, CodePage cp = HostCodePage());

// The two above with the pattern read once for many names (Wildcard.h), each matcher of its
// own variant.
class WildcardMatcher;
bool DeleteMatched(WildcardMatcher& matcher, std::string& name);
bool ReplaceMatched(WildcardMatcher& matcher, std::string_view name, std::string& out,
                    std::string_view replacement);

struct NameSplit {
  std::string_view stem;
  std::string_view extension;  // from the last dot on, dot included; empty when none
};

// Splits off the extension: the last dot, provided no "\", ":" or "/" follows it.
NameSplit SplitExtension(std::string_view name, CodePage cp);

enum class Placement { Front, End };

// Puts text in front of or at the end of name; with anchorAtDot and an extension, just before
// the dot (Front) or just after it (End). Throws NameTooLongError for a result past
// kMaxNameBytes.
std::string InsertAt(std::string_view name, std::string_view text, Placement where,
                     bool anchorAtDot, CodePage cp);

// The counter with zeros added on the left up to as many digits as digitPattern has zeros.
std::string NumberText(std::int32_t counter, std::string_view digitPattern);

// A start value that StrToInt does not accept; what() quotes the text and says what a start
// value may be: "'<text>' is not a number: the start value takes ...".
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string_view text);
};

// Reads a 32-bit start value: blanks in front, a sign, decimal or "$"/"x"/"0x" hexadecimal.
// Throws ConversionError for anything else.
std::int32_t StrToInt(std::string_view text);

}  // namespace varnel
