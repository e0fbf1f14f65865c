// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Natural order of names: "IMG_2" before "IMG_10".
//
// Names are compared from the left, a run of ASCII digits against a run of digits by value
// (leading zeros aside, so "007" and "7" tie there), every other byte by its unsigned value;
// a run of digits against another byte compares as its first digit does. A name before every
// longer name it begins. Names that tie this way ("a01", "a1") are then ordered by their bytes,
// so the order is total, and no locale is read.

#include <string_view>

namespace varnel {

// Negative, zero or positive as a comes before, equals or comes after b in natural order.
int CompareNatural(std::string_view a, std::string_view b);

}  // namespace varnel
