// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names made safe to print for a person: a name can hold bytes that a terminal acts on (ESC
// sequences), hides, or breaks a line at. Control bytes (below 0x20), DEL, C1 controls, the
// invisible and bidirectional format characters of Unicode (U+200B, U+202E, U+2028, ...) and bytes
// that are not valid in the host's encoding are written as $'\n', $'\033', $'\377' escapes, and
// the rest of the name goes in single quotes, in the way ls quotes names; a shell reads the
// quoted form back as the same bytes.

#include <string>
#include <string_view>

namespace varnel {

// The name as it is when nothing in it needs quoting (no escapes, blanks or bytes a shell
// treats specially), else quoted as above. An empty name is ''.
std::string ShownName(std::string_view name);

// Whether ShownName quotes the name.
bool NeedsQuotes(std::string_view name);

// Always quoted, for messages: 'name'.
std::string Quoted(std::string_view text);

// A line of a message with every byte that ShownName would escape written as its escape (\033,
// \n within the line, \377), so that a name or a path inside a message cannot act on the
// terminal; the rest stays as it is.
std::string EscapedMessage(std::string_view line);

// Whether standard output may be coloured: it is a terminal and NO_COLOR is unset or empty.
bool ColourWanted();

}  // namespace varnel
