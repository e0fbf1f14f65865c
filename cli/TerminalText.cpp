// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalText.h"

#include <array>
#include <cstdlib>

#include "ops/CodePage.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace varnel {
namespace {

bool IsContinuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return b >= low && b <= high;
}

// Format characters that a terminal draws as nothing or uses to reorder or break the line: a
// name holding one would look like another name (U+202E turns "exe.txt" around, U+200B is not
// seen at all), so they are escaped like control bytes.
bool IsHiddenFormat(char32_t c) {
  return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
         (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
         (c >= 0xE0000 && c <= 0xE007F);
}

// The code point of a well-formed UTF-8 character of length bytes.
char32_t Utf8CodePoint(std::string_view text, std::size_t at, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  char32_t c = byte(0) & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (byte(i) & 0x3F);
  return c;
}

// Bytes of the UTF-8 character at text[at] when it is well formed and no C1 control (U+0080 to
// U+009F, on which some terminals act), else 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    return IsContinuation(byte(1), lead == 0xC2 ? 0xA0 : 0x80) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return IsContinuation(byte(1), low, high) && IsContinuation(byte(2)) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return IsContinuation(byte(1), low, high) && IsContinuation(byte(2)) && IsContinuation(byte(3))
               ? 4
               : 0;
  }
  return 0;
}

// Bytes of the UTF-8 character at text[at] when it may be printed as it is, else 0.
std::size_t Utf8ShownLength(std::string_view text, std::size_t at) {
  const std::size_t length = Utf8Length(text, at);
  return length > 1 && IsHiddenFormat(Utf8CodePoint(text, at, length)) ? 0 : length;
}

bool IsCp949Trail(unsigned char b) {
  return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

// Bytes of the character at text[at] when it may be printed as it is, else 0.
std::size_t ShownLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x20 || lead == 0x7F) return 0;
  if (lead < 0x80) return 1;
  if (HostCodePage() == CodePage::Utf8) return Utf8ShownLength(text, at);
  const bool pair = IsLeadByte(CodePage::Cp949, lead) && at + 1 < text.size() &&
                    IsCp949Trail(static_cast<unsigned char>(text[at + 1]));
  return pair ? 2 : 0;
}

// The ASCII bytes that make a name quoted: controls, DEL, and what a shell treats specially.
constexpr std::array<bool, 128> kQuotedAscii = [] {
  std::array<bool, 128> quoted{};
  for (int b = 0; b < 0x20; ++b) quoted[b] = true;
  quoted[0x7F] = true;
  for (const char c : std::string_view(" !\"$&'()*;<=>?[\\]^`{|}")) quoted[c] = true;
  return quoted;
}();

}  // namespace

bool NeedsQuotes(std::string_view name) {
  if (name.empty() || name.front() == '#' || name.front() == '~') return true;
  // ASCII, by far the most common, is one look-up a byte: the test runs on every row shown.
  for (std::size_t at = 0; at < name.size();) {
    const auto b = static_cast<unsigned char>(name[at]);
    if (b < 0x80) {
      if (kQuotedAscii[b]) return true;
      ++at;
      continue;
    }
    const std::size_t shown = ShownLength(name, at);
    if (shown == 0) return true;
    at += shown;
  }
  return false;
}

namespace {

void AppendEscape(unsigned char b, std::string& out) {
  const std::string_view named = "abtnvfr";
  if (b >= '\a' && b <= '\r') {
    out += '\\';
    out += named[b - '\a'];
    return;
  }
  out += '\\';
  out += static_cast<char>('0' + (b >> 6));
  out += static_cast<char>('0' + ((b >> 3) & 7));
  out += static_cast<char>('0' + (b & 7));
}

}  // namespace

std::string Quoted(std::string_view text) {
  enum class Open { Nothing, Quotes, Escapes } open = Open::Nothing;
  std::string out;
  const auto openAs = [&](Open wanted) {
    if (open == wanted) return;
    if (open != Open::Nothing) out += '\'';
    out += wanted == Open::Quotes ? "'" : "$'";
    open = wanted;
  };
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t shown = ShownLength(text, at);
    if (shown == 0) {
      openAs(Open::Escapes);
      AppendEscape(static_cast<unsigned char>(text[at++]), out);
      continue;
    }
    openAs(Open::Quotes);
    // A quote ends the quoting, stands escaped, and the quoting goes on: 'it'\''s'.
    for (const char c : text.substr(at, shown)) {
      if (c == '\'')
        out += "'\\''";
      else
        out += c;
    }
    at += shown;
  }
  if (open == Open::Nothing) return "''";
  out += '\'';
  return out;
}

std::string EscapedMessage(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t shown = ShownLength(line, at);
    if (shown == 0)
      AppendEscape(static_cast<unsigned char>(line[at++]), out);
    else
      out += line.substr(at, shown), at += shown;
  }
  return out;
}

std::string ShownName(std::string_view name) {
  return NeedsQuotes(name) ? Quoted(name) : std::string(name);
}

bool ColourWanted() {
#ifdef _WIN32
  const bool terminal = _isatty(1);
#else
  const bool terminal = isatty(STDOUT_FILENO);
#endif
  const char* noColour = std::getenv("NO_COLOR");
  return terminal && (noColour == nullptr || *noColour == '\0');
}

}  // namespace varnel
