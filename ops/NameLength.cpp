// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include "ops/NameOps.h"

namespace varnel {

namespace {

// Builds the what() text with both counts, for example 1048577 bytes against the limit of 1048576.
std::string TooLongMessage(std::size_t bytes) {
  return "A new name would be " + std::to_string(bytes) + " bytes long; a name may have at most " +
         std::to_string(kMaxNameBytes) + " bytes";
}

}  // namespace

NameTooLongError::NameTooLongError(std::size_t bytes) : std::length_error(TooLongMessage(bytes)) {}

void CheckNewNameLength(std::size_t bytes) {
  // The test is strictly greater, so a name of exactly kMaxNameBytes bytes is allowed.
  if (bytes > kMaxNameBytes) throw NameTooLongError(bytes);
}

}  // namespace varnel
