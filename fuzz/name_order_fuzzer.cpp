// SPDX-License-Identifier: GPL-3.0-or-later
// The orders of names (the sort of the list, and the natural order of varnel-cli --sort) are
// strict weak orders, indeed total: checked on every ordering of three names. Input: three
// names, each but the last ended by a NUL byte.

#include <algorithm>
#include <array>
#include <string_view>

#include "FuzzInput.h"
#include "filelist/NameCompare.h"
#include "filelist/NaturalOrder.h"

using namespace varnel;
using varnel::fuzz::Require;

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

template <class Compare>
void CheckOrder(std::array<std::string_view, 3> names, Compare compare) {
  for (const std::string_view a : names) {
    Require(compare(a, a) == 0, "a name equals itself");
    for (const std::string_view b : names) {
      Require(Sign(compare(a, b)) == -Sign(compare(b, a)), "swapping two names flips the order");
      Require((compare(a, b) == 0) == (a == b), "only identical names compare equal");
    }
  }
  std::sort(names.begin(), names.end());
  do {
    const auto [a, b, c] = names;
    if (compare(a, b) < 0 && compare(b, c) < 0) Require(compare(a, c) < 0, "before is transitive");
    if (compare(a, b) <= 0 && compare(b, c) <= 0)
      Require(compare(a, c) <= 0, "not after is transitive");
  } while (std::next_permutation(names.begin(), names.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto fields = fuzz::Fields(fuzz::AsText(data, size), 3);
  const std::array<std::string_view, 3> names = {fields[0], fields[1], fields[2]};
  CheckOrder(names, [](std::string_view a, std::string_view b) { return CompareNames(a, b); });
  CheckOrder(names, [](std::string_view a, std::string_view b) { return CompareNatural(a, b); });
  return 0;
}
