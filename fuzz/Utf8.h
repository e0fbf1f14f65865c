// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An independent reading of UTF-8 for the harnesses' properties: decoded by code point, so that
// it shares no code with the matcher's own byte-range test.

#include <cstddef>
#include <string_view>

namespace varnel::fuzz {

// The length of the valid UTF-8 character at text[i], or 0 when none starts there.
inline std::size_t ValidCharacterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return 1;
  // The lead byte's high bits give the length; its low bits start the code point.
  std::size_t length = 0;
  if ((lead & 0xE0) == 0xC0) length = 2;
  if ((lead & 0xF0) == 0xE0) length = 3;
  if ((lead & 0xF8) == 0xF0) length = 4;
  if (length == 0) return 0;
  char32_t point = lead & (0x7F >> length);
  if (text.size() - i < length) return 0;
  for (std::size_t j = 1; j < length; ++j) {
    const auto next = static_cast<unsigned char>(text[i + j]);
    if ((next & 0xC0) != 0x80) return 0;
    point = (point << 6) | (next & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

// Whether every byte of text belongs to a valid UTF-8 character.
inline bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ValidCharacterLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace varnel::fuzz
