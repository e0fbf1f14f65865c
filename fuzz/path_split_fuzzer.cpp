// SPDX-License-Identifier: GPL-3.0-or-later
// The path split and the extension split give back their input when their parts are put
// together, and cut only at a separator that is no second byte of a double-byte character.
// Input: one byte whose lowest bit picks code page 949 and next bit Windows separators, then
// the path.

#include <string>

#include "FuzzInput.h"
#include "ops/NameOps.h"
#include "filelist/PathSplit.h"

using namespace varnel;
using varnel::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const CodePage cp = (data[0] & 1) != 0 ? CodePage::Cp949 : CodePage::Utf8;
  const PathRules rules{(data[0] & 2) != 0 ? "\\:" : "/", cp};
  const std::string_view path = fuzz::AsText(data + 1, size - 1);

  const PathParts parts = SplitPath(path, rules);
  Require(std::string(parts.folder) + std::string(parts.name) == path, "folder + name is the path");
  Require(parts.folder.empty() || rules.separators.find(parts.folder.back()) != std::string::npos,
          "the folder ends with its separator");
  // The name starts where a character starts, so it is read alike on its own.
  Require(FindLastSeparator(parts.name, rules.separators, cp) == std::string_view::npos,
          "no separator is left in the name");

  const NameSplit split = SplitExtension(parts.name, cp);
  Require(std::string(split.stem) + std::string(split.extension) == parts.name,
          "stem + extension is the name");
  if (!split.extension.empty()) {
    Require(split.extension.front() == '.', "an extension starts at its dot");
    Require(FindLastSeparator(split.extension.substr(1), ".\\:/", cp) == std::string_view::npos,
            "an extension holds no later dot or separator");
  }
  return 0;
}
