// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MessageStream.h"

#include <string_view>

#include "cli/TerminalText.h"

namespace varnel {

EscapedLines::~EscapedLines() { sync(); }

EscapedLines::int_type EscapedLines::overflow(int_type c) {
  // Bytes come one at a time; a newline sends the gathered line through EscapedMessage before the
  // raw '\n', so only line breaks reach target unescaped.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  if (byte == '\n') {
    WriteLine();
    target_.put('\n');
  } else {
    line_ += byte;
  }
  return c;
}

std::streamsize EscapedLines::xsputn(const char* text, std::streamsize count) {
  std::string_view rest(text, static_cast<std::size_t>(count));
  // Each newline in the block ends a line; text after the last stays in line_ until a later write
  // or sync.
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
    line_ += rest.substr(0, end);
    WriteLine();
    target_.put('\n');
    rest.remove_prefix(end + 1);
  }
  line_ += rest;
  return count;
}

int EscapedLines::sync() {
  WriteLine();
  target_.flush();
  return target_ ? 0 : -1;
}

void EscapedLines::WriteLine() {
  target_ << EscapedMessage(line_);
  line_.clear();
}

}  // namespace varnel
