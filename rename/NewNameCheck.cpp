#include "NewNameCheck.h"

namespace varnel {

std::string_view NewNameSeparators() {
#ifdef _WIN32
  return "\\/";
#else
  return "/";
#endif
}

NameRefusal CheckNewName(std::string_view name, std::string_view separators) {
  // Bytes, not characters: no separator byte is ever part of a multi-byte character in UTF-8,
  // and a rename hands the bytes to the system as they are.
  if (name.find_first_of(separators) != std::string_view::npos) return NameRefusal::Separator;
  if (name == "." || name == "..") return NameRefusal::DotName;
  return NameRefusal::None;
}

}  // namespace varnel
