// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests draw offscreen on Windows too, with the fonts Windows has. Under wine no QT_
// variable of the Linux side reaches the program, so QT_QPA_PLATFORM=offscreen and the font
// folder are set before main unless Windows's own environment names them.

#include <cstdlib>
#include <string>

namespace {

void SetUnlessSet(const char* name, const std::string& value) {
  if (!std::getenv(name)) _putenv_s(name, value.c_str());
}

const bool kOffscreen = [] {
  SetUnlessSet("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform reads fonts from one folder, by default one inside Qt's own.
  const char* windows = std::getenv("WINDIR");
  SetUnlessSet("QT_QPA_FONTDIR", std::string(windows ? windows : "C:\\Windows") + "\\Fonts");
  return true;
}();

}  // namespace
