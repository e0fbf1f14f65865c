// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which new names the apply refuses outright, before it plans anything.

#include <cstddef>
#include <string_view>

namespace varnel {

enum class NameRefusal : unsigned char {
  None,         // the name may be given
  Separator,    // it would address a path outside the file's own folder
  DotName,      // "." or "..": the folder itself or its parent, never a name of its own
  TooLong,      // longer than a name in a folder may be (kMaxNameLength)
  WindowsName,  // Windows would refuse it or store another name (see WindowsNameRules.h)
};

// The longest name the file systems we write to take: 255 bytes on Linux, 255 UTF-16 units on
// Windows.
inline constexpr std::size_t kMaxNameLength = 255;

// The bytes that separate path components on the machine we run on, in a new name: "/" on
// Linux; "\" and "/" on Windows.
std::string_view NewNameSeparators();

// Whether name holds any of the separators: one scan of the name for each separator, where
// find_first_of calls memchr over the separators for every byte of the name.
bool HoldsSeparator(std::string_view name, std::string_view separators);

// The length of a name as the file system counts it against kMaxNameLength: bytes on Linux;
// UTF-16 units of the UTF-8 bytes on Windows.
std::size_t NameLength(std::string_view name);

// Whether two different names differ in the letter case of ASCII letters only.
bool DiffersInCaseOnly(std::string_view a, std::string_view b);

struct NewNameRules {
  std::string_view separators;  // bytes that separate path components
  bool windowsNames = false;    // whether the names Windows refuses or changes are refused
};

// The rules of the machine we run on: NewNameSeparators(), and on Windows its own names too.
NewNameRules HostNewNameRules();

// Checks one new name against the rules given (HostNewNameRules() outside tests) and against
// kMaxNameLength.
NameRefusal CheckNewName(std::string_view name, const NewNameRules& rules);

}  // namespace varnel
