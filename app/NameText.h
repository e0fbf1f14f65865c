// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names on disk are bytes; the grid shows and edits them as text. A byte that is not part of
// valid UTF-8 becomes a code point of a reserved private range (U+F780 to U+F7FF, one per
// byte value 0x80 to 0xFF) and turns back into that same byte when the text is stored, so an
// edit keeps every byte the user did not change. The bytes of a valid UTF-8 character that
// itself lies in that range are reserved the same way, so that decoding never loses anything.

#include <QString>
#include <string>
#include <string_view>

namespace varnel {

// The name as text to edit: UTF-8 decoded, every other byte as its reserved code point.
QString NameToText(std::string_view name);

// The bytes of an edited text: every reserved code point as its byte, the rest as UTF-8.
std::string TextToName(const QString& text);

// The name as the grid draws it: like NameToText, but every other byte shown as "\xFF".
QString NameToDisplay(std::string_view name);

}  // namespace varnel
