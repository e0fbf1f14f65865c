// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which bytes open a double-byte character, so that a separator byte inside one is passed over.

#include <cstddef>
#include <string_view>

namespace varnel {

enum class CodePage {
  Utf8,   // no ASCII byte is ever part of a multi-byte character
  Cp949,  // Korean: bytes 0x81 to 0xFE open a two-byte character
};

// The rule of the machine we run on (UTF-8: names on disk are UTF-8 bytes here).
CodePage HostCodePage();

// True when byte b opens a two-byte character whose second byte could be mistaken for ASCII.
bool IsLeadByte(CodePage cp, unsigned char b);

// Index of the last byte of text that is one of separators and not the second byte of a
// double-byte character; std::string_view::npos when there is none.
std::size_t FindLastSeparator(std::string_view text, std::string_view separators, CodePage cp);

}  // namespace varnel
