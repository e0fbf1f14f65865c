#pragma once
// Which new names the apply refuses outright, before it plans anything.

#include <string_view>

namespace varnel {

enum class NameRefusal : unsigned char {
  None,       // the name may be given
  Separator,  // it would address a path outside the file's own folder
  DotName,    // "." or "..": the folder itself or its parent, never a name of its own
};

// The bytes that separate path components on the machine we run on, in a new name: "/" on
// Linux; "\" and "/" on Windows.
std::string_view NewNameSeparators();

// Checks one new name against the separators given (NewNameSeparators() outside tests).
NameRefusal CheckNewName(std::string_view name, std::string_view separators);

}  // namespace varnel
