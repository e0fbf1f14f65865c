// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// varnel-cli's standard streams on Windows, which would otherwise turn "\n" into "\r\n".

namespace varnel {

// For the lifetime of the object: standard input, output and error pass bytes as they are, and
// a console shows the output as UTF-8. The console's code page is given back afterwards.
class BinaryUtf8Console {
 public:
  BinaryUtf8Console();
  ~BinaryUtf8Console();
  BinaryUtf8Console(const BinaryUtf8Console&) = delete;
  BinaryUtf8Console& operator=(const BinaryUtf8Console&) = delete;

 private:
  unsigned previousOutputCodePage_;
};

}  // namespace varnel
