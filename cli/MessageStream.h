// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stream varnel-cli writes its messages to: every line passes through EscapedMessage, so
// that no message, whatever name, path or value it holds, writes a raw control byte. A line
// break inside a name can only be told from the end of a line where the message is made:
// the text a message quotes is escaped there too.

#include <ostream>
#include <streambuf>
#include <string>

namespace varnel {

class EscapedLines : public std::streambuf {
 public:
  explicit EscapedLines(std::ostream& target) : target_(target) {}
  // Writes what is left of the last line.
  ~EscapedLines() override;
  EscapedLines(const EscapedLines&) = delete;
  EscapedLines& operator=(const EscapedLines&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void WriteLine();

  std::ostream& target_;
  std::string line_;  // the line written so far, without its end
};

}  // namespace varnel
