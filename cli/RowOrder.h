// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The order of the rows before the first step (--sort).

#include <algorithm>
#include <string_view>
#include <vector>

#include "filelist/NaturalOrder.h"

namespace varnel {

enum class RowOrder {
  Given,    // as the paths came
  Bytes,    // by the path's bytes, unsigned
  Natural,  // runs of digits by their value ("IMG_2" before "IMG_10"), see NaturalOrder.h
};

// Orders paths (strings or string views) as order says; equal paths keep their order.
template <class Path>
void SortPaths(std::vector<Path>& paths, RowOrder order) {
  if (order == RowOrder::Bytes)
    std::stable_sort(paths.begin(), paths.end(),
                     [](std::string_view a, std::string_view b) { return a < b; });
  if (order == RowOrder::Natural)
    std::stable_sort(paths.begin(), paths.end(), [](std::string_view a, std::string_view b) {
      return CompareNatural(a, b) < 0;
    });
}

}  // namespace varnel
