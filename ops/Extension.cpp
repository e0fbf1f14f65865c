// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameOps.h"

namespace varnel {

// Whichever of dot or separator comes last decides the split. "a.tar.gz" gives stem "a.tar" and
// extension ".gz"; "a.b/c" gives no extension; ".bashrc" gives an empty stem and extension
// ".bashrc".
NameSplit SplitExtension(std::string_view name, CodePage cp) {
  const std::size_t last = FindLastSeparator(name, ".\\:/", cp);
  if (last == std::string_view::npos || name[last] != '.') return {name, {}};
  return {name.substr(0, last), name.substr(last)};
}

std::string InsertAt(std::string_view name, std::string_view text, Placement where,
                     bool anchorAtDot, CodePage cp) {
  const NameSplit split = SplitExtension(name, cp);
  // A name without an extension falls back to the plain ends even when anchorAtDot is set.
  const bool atDot = anchorAtDot && !split.extension.empty();
  // Every branch yields exactly name plus text, so the length is checked once, before anything is
  // allocated.
  CheckNewNameLength(name.size() + text.size());
  std::string result;
  result.reserve(name.size() + text.size());
  if (where == Placement::Front) {
    if (atDot) {
      result.append(split.stem).append(text).append(split.extension);
    } else {
      result.append(text).append(name);
    }
  } else {
    // End at the dot puts text between the dot and the rest: "a.txt" with "001" gives "a.001txt".
    if (atDot) {
      result.append(split.stem)
          .append(split.extension.substr(0, 1))
          .append(text)
          .append(split.extension.substr(1));
    } else {
      result.append(name).append(text);
    }
  }
  return result;
}

}  // namespace varnel
