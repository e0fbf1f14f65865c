// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/CodePage.h"

namespace varnel {

CodePage HostCodePage() { return CodePage::Utf8; }

bool IsLeadByte(CodePage cp, unsigned char b) {
  switch (cp) {
    case CodePage::Cp949:
      return b >= 0x81 && b <= 0xFE;
    case CodePage::Utf8:
      return false;
  }
  return false;
}

std::size_t FindLastSeparator(std::string_view text, std::string_view separators, CodePage cp) {
  // Separators are a byte or three: comparing with each beats a search of them for every byte
  // of a million paths.
  const auto isSeparator = [separators](char c) {
    for (const char separator : separators)
      if (c == separator) return true;
    return false;
  };
  if (cp == CodePage::Utf8) {
    // No byte is the second of a double-byte character: the last separator byte is the one.
    for (std::size_t i = text.size(); i-- > 0;)
      if (isSeparator(text[i])) return i;
    return std::string_view::npos;
  }
  // Only a forward walk knows which bytes are second bytes of a character.
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsLeadByte(cp, static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    if (isSeparator(text[i])) last = i;
  }
  return last;
}

}  // namespace varnel
