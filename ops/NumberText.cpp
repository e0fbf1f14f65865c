// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "ops/NameOps.h"

namespace varnel {

std::string NumberText(std::int32_t counter, std::string_view digitPattern) {
  // Widened first: the magnitude of the lowest counter does not fit 32 bits signed.
  const std::int64_t value = counter;
  std::string digits = std::to_string(value < 0 ? -value : value);
  const auto width =
      static_cast<std::size_t>(std::count(digitPattern.begin(), digitPattern.end(), '0'));
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace varnel
