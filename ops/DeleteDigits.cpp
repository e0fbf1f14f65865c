// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameOps.h"

namespace varnel {

std::string DeleteDigits(std::string_view name) {
  // No byte of a multi-byte character (UTF-8 or code page 949) lies in 0x30-0x39, so a plain
  // byte test never splits a character.
  std::string kept;
  kept.reserve(name.size());
  for (const char c : name) {
    if (c < '0' || c > '9') kept += c;
  }
  return kept;
}

}  // namespace varnel
