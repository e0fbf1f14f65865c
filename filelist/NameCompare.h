// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of new names when the list is sorted.
//
// Every name falls into one of four kinds, and the kinds order as
//   empty  <  numbers  <  dates and times  <  everything else (texts).
// Within a kind:
// - Number: the whole text is an optional "-", then either plain digits or digits grouped
//   by "," in threes after a first group of one to three ("1,234,567"), then optionally "."
//   and one or more digits, then optionally "e" or "E", an optional sign and one or more
//   digits. No "+" in front, no blanks, no leading "." or ",". Numbers order by value.
// - Date and time: the whole text is a date, a time, or a date, one blank and a time.
//   A date is year, month and day joined by the same one of "-", "/" or "."; the year has
//   four digits (not 0000), or one or two meaning 2000 to 2049 (0 to 49) or 1950 to 1999 (50 to
//   99); month and day have one or two digits and must name a real day (leap years counted). A time
//   is hours (one or two digits, 0 to 23), ":" and minutes (two digits), and optionally ":" and
//   seconds (two digits). A time alone comes before every date. They order by the moment they name.
// - Text: byte by byte on unsigned values, a text before every longer text it begins
//   (so "B" < "a" < "b", "file10.txt" < "file9.txt").
// A text that looks like a number or a date but is none of the above (grouping "12,34",
// month 13, an exponent too large for a double) is a text. A text that is both a number and
// a date ("1.5") is a number. Two numbers or two dates of the same value ("1.0" and "1",
// "2023-5-1" and "2023-05-01") order byte by byte, so only identical texts compare equal.

#include <cstdint>
#include <string_view>

namespace varnel {

enum class NameKind { Empty, Number, DateTime, Text };

// A name read once, so that a sort does not read each name again for every comparison. It
// leaves the name's bytes out: a million keys are to weigh little, and the bytes are needed
// only where kind, value and first bytes tie.
struct NameKey {
  NameKind kind = NameKind::Empty;
  union {                 // the one that the kind names
    double number = 0;    // value of a Number
    std::int64_t moment;  // seconds of a DateTime; every date lies after every time alone
  };
  std::uint64_t head = 0;  // the first eight bytes, big-endian, zeros past the end: where two
                           // heads differ they order the names as their bytes would
};

// Reads which kind of name text is, its value and its first bytes.
NameKey MakeNameKey(std::string_view text);

// Negative or positive as the name of a comes before or after the name of b; zero when only
// their bytes can tell (CompareNameBytes).
int CompareKeys(const NameKey& a, const NameKey& b);

// Negative, zero or positive as a's bytes order before, equal or after b's.
int CompareNameBytes(std::string_view a, std::string_view b);

// Negative, zero or positive as a comes before, equals or comes after b.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace varnel
