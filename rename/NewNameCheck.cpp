// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/NewNameCheck.h"

#include "rename/WindowsNameRules.h"

namespace varnel {

std::string_view NewNameSeparators() {
#ifdef _WIN32
  return "\\/";
#else
  return "/";
#endif
}

bool HoldsSeparator(std::string_view name, std::string_view separators) {
  for (const char separator : separators)
    if (name.find(separator) != std::string_view::npos) return true;
  return false;
}

std::size_t NameLength(std::string_view name) {
#ifdef _WIN32
  // Every UTF-8 sequence is one UTF-16 unit, except the four-byte ones, which are two.
  std::size_t units = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
#else
  return name.size();
#endif
}

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool DiffersInCaseOnly(std::string_view a, std::string_view b) {
  if (a.size() != b.size() || a == b) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

NewNameRules HostNewNameRules() {
#ifdef _WIN32
  return {NewNameSeparators(), true};
#else
  return {NewNameSeparators(), false};
#endif
}

NameRefusal CheckNewName(std::string_view name, const NewNameRules& rules) {
  // Bytes, not characters: no separator byte is ever part of a multi-byte character in UTF-8,
  // and a rename hands the bytes to the system as they are.
  if (HoldsSeparator(name, rules.separators)) return NameRefusal::Separator;
  if (name == "." || name == "..") return NameRefusal::DotName;
  if (NameLength(name) > kMaxNameLength) return NameRefusal::TooLong;
  // Windows would strip a trailing dot and report the rename done under a name the disk does
  // not have, or open a device instead of a file.
  if (rules.windowsNames && WindowsRefusesName(name)) return NameRefusal::WindowsName;
  return NameRefusal::None;
}

}  // namespace varnel
