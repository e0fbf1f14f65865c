// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/NameCompare.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

namespace varnel {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t CountDigits(std::string_view s, std::size_t from) {
  std::size_t i = from;
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i - from;
}

// Reads the whole run of digits at pos when it has minLen to maxLen digits; moves pos past it.
bool ReadDigitRun(std::string_view s, std::size_t& pos, std::size_t minLen, std::size_t maxLen,
                  int& value) {
  const std::size_t n = CountDigits(s, pos);
  if (n < minLen || n > maxLen) return false;
  value = 0;
  for (std::size_t i = 0; i < n; ++i) value = value * 10 + (s[pos + i] - '0');
  pos += n;
  return true;
}

bool ReadNumber(std::string_view s, double& value) {
  std::size_t i = 0;
  if (i < s.size() && s[i] == '-') ++i;
  const std::size_t firstGroup = CountDigits(s, i);
  if (firstGroup == 0) return false;
  i += firstGroup;
  bool grouped = false;
  if (i < s.size() && s[i] == ',') {
    if (firstGroup > 3) return false;
    while (i < s.size() && s[i] == ',') {
      if (CountDigits(s, i + 1) != 3) return false;
      i += 4;
    }
    grouped = true;
  }
  if (i < s.size() && s[i] == '.') {
    const std::size_t n = CountDigits(s, i + 1);
    if (n == 0) return false;
    i += n + 1;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t n = CountDigits(s, i);
    if (n == 0) return false;
    i += n;
  }
  if (i != s.size()) return false;
  std::string ungrouped;
  if (grouped) {
    for (char c : s)
      if (c != ',') ungrouped += c;
    s = ungrouped;
  }
  // from_chars ignores the locale, which a GUI process may have set to one with a decimal comma.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc() && end == s.data() + s.size();
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days from 0001-01-01 in the proleptic Gregorian calendar.
std::int64_t DayNumber(int y, int m, int d) {
  // Counting years from March puts the leap day at the end of each year.
  const std::int64_t year = m <= 2 ? y - 1 : y;
  const std::int64_t marchMonth = m <= 2 ? m + 9 : m - 3;
  const std::int64_t dayOfYear = (153 * marchMonth + 2) / 5 + d - 1;
  const std::int64_t daysBefore = 365 * year + year / 4 - year / 100 + year / 400;
  constexpr std::int64_t kFirstJanuaryOfYearOne = 306;
  return daysBefore + dayOfYear - kFirstJanuaryOfYearOne;
}

bool ReadDate(std::string_view s, std::size_t& pos, std::int64_t& day) {
  const std::size_t yearDigits = CountDigits(s, pos);
  int y = 0, m = 0, d = 0;
  if (yearDigits == 4) {
    if (!ReadDigitRun(s, pos, 4, 4, y) || y == 0) return false;
  } else {
    if (!ReadDigitRun(s, pos, 1, 2, y)) return false;
    y += y < 50 ? 2000 : 1900;
  }
  if (pos >= s.size() || (s[pos] != '-' && s[pos] != '/' && s[pos] != '.')) return false;
  const char separator = s[pos++];
  if (!ReadDigitRun(s, pos, 1, 2, m) || m < 1 || m > 12) return false;
  if (pos >= s.size() || s[pos++] != separator) return false;
  if (!ReadDigitRun(s, pos, 1, 2, d) || d < 1 || d > DaysInMonth(y, m)) return false;
  day = DayNumber(y, m, d);
  return true;
}

bool ReadTime(std::string_view s, std::size_t& pos, std::int64_t& seconds) {
  int h = 0, min = 0, sec = 0;
  if (!ReadDigitRun(s, pos, 1, 2, h) || h > 23) return false;
  if (pos >= s.size() || s[pos++] != ':') return false;
  if (!ReadDigitRun(s, pos, 2, 2, min) || min > 59) return false;
  if (pos < s.size() && s[pos] == ':') {
    ++pos;
    if (!ReadDigitRun(s, pos, 2, 2, sec) || sec > 59) return false;
  }
  seconds = h * 3600 + min * 60 + sec;
  return true;
}

bool ReadDateTime(std::string_view s, std::int64_t& moment) {
  std::size_t pos = 0;
  std::int64_t day = 0, seconds = 0;
  if (ReadDate(s, pos, day)) {
    if (pos < s.size()) {
      if (s[pos++] != ' ' || !ReadTime(s, pos, seconds) || pos != s.size()) return false;
    }
    // Day one starts after the single day that the times alone take up.
    moment = (day + 1) * kSecondsPerDay + seconds;
    return true;
  }
  pos = 0;
  if (!ReadTime(s, pos, seconds) || pos != s.size()) return false;
  moment = seconds;
  return true;
}

template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// std::string_view compares chars as unsigned char, which is the byte order we want.
std::uint64_t HeadOf(std::string_view text) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i)
    head = head << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  return head;
}

}  // namespace

NameKey MakeNameKey(std::string_view text) {
  NameKey key;
  key.head = HeadOf(text);
  // Read into locals: only the member of the key's union that its kind names is written.
  double number = 0;
  std::int64_t moment = 0;
  if (text.empty()) {
    key.kind = NameKind::Empty;
  } else if (ReadNumber(text, number)) {
    key.kind = NameKind::Number;
    key.number = number;
  } else if (ReadDateTime(text, moment)) {
    key.kind = NameKind::DateTime;
    key.moment = moment;
  } else {
    key.kind = NameKind::Text;
  }
  return key;
}

int CompareKeys(const NameKey& a, const NameKey& b) {
  if (a.kind != b.kind) return Order(a.kind, b.kind);
  int byValue = 0;
  if (a.kind == NameKind::Number) byValue = Order(a.number, b.number);
  if (a.kind == NameKind::DateTime) byValue = Order(a.moment, b.moment);
  // A sort of a million names would otherwise read every name's bytes at random for every
  // comparison; most names differ within their first eight bytes.
  return byValue != 0 ? byValue : Order(a.head, b.head);
}

int CompareNameBytes(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CompareNames(std::string_view a, std::string_view b) {
  const int byKey = CompareKeys(MakeNameKey(a), MakeNameKey(b));
  return byKey != 0 ? byKey : CompareNameBytes(a, b);
}

}  // namespace varnel
