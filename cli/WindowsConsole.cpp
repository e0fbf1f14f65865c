// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/WindowsConsole.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <initializer_list>

namespace varnel {

BinaryUtf8Console::BinaryUtf8Console() : previousOutputCodePage_(GetConsoleOutputCP()) {
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  // Without a console (output to a pipe or a file) there is no code page to set.
  if (previousOutputCodePage_ != 0) SetConsoleOutputCP(CP_UTF8);
}

BinaryUtf8Console::~BinaryUtf8Console() {
  if (previousOutputCodePage_ != 0) SetConsoleOutputCP(previousOutputCodePage_);
}

}  // namespace varnel
