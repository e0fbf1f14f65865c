// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/WindowsNameRules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace varnel {

namespace {

// A byte is refused when it is a control byte below 0x20 or one of the nine listed characters;
// bytes of multi-byte UTF-8 sequences are 0x80 and up, so they pass.
bool RefusedByte(unsigned char b) {
  return b < 0x20 ||
         std::string_view("\\/<>:\"|?*").find(static_cast<char>(b)) != std::string_view::npos;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Views of different lengths never compare equal, so "CONS" does not match "CON".
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Windows reads a device name in the part before the first dot, blanks at its end ignored.
bool IsReservedDeviceName(std::string_view name) {
  // Without a dot, find gives npos and the whole name is taken: "Com1 .tar.gz" gives "Com1 ", then
  // "Com1" once the blank is dropped.
  std::string_view base = name.substr(0, name.find('.'));
  while (base.ends_with(' ')) base.remove_suffix(1);
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  if (std::ranges::any_of(kDevices,
                          [&](std::string_view d) { return EqualsIgnoringAsciiCase(base, d); }))
    return true;
  // Fewer than four bytes cannot hold a port and its number: "COM" alone is no device.
  if (base.size() < 4) return false;
  const std::string_view port = base.substr(0, 3), number = base.substr(3);
  if (!EqualsIgnoringAsciiCase(port, "COM") && !EqualsIgnoringAsciiCase(port, "LPT")) return false;
  static constexpr std::array<std::string_view, 3> kSuperscripts = {"\xC2\xB9", "\xC2\xB2",
                                                                    "\xC2\xB3"};
  // "COM10" has the two-byte number "10", which is neither one digit nor one listed entry, so it
  // is allowed.
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
         std::ranges::find(kSuperscripts, number) != kSuperscripts.end();
}

}  // namespace

bool WindowsRefusesName(std::string_view name) {
  if (name.ends_with('.') || name.ends_with(' ')) return true;
  if (std::ranges::any_of(name, [](char c) { return RefusedByte(static_cast<unsigned char>(c)); }))
    return true;
  return IsReservedDeviceName(name);
}

}  // namespace varnel
