#pragma once
// varnel-cli's arguments and standard streams on Windows, where both would otherwise be
// translated: arguments into the ANSI code page, line ends into "\r\n".

#include <optional>
#include <string>
#include <string_view>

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

// The UTF-8 form of a UTF-16 text; nullopt when it holds a lone surrogate, which UTF-8 cannot
// carry.
std::optional<std::string> Utf8FromWide(std::wstring_view wide);

}  // namespace varnel
