// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folders that enclose a folder, as the paths a row would give them: a row whose old path is
// one of them renames a folder that holds the rows of the folder.

#include <cstddef>
#include <functional>
#include <string_view>

namespace varnel {

// Calls visit(path, nameStart) for folder itself without its separator, then for each folder
// that encloses it, deepest first, while visit returns true: "a/b/" gives ("a/b", 2), then
// ("a", 0). nameStart is where the last name of path begins. Roots, drives and empty names
// ("a//") end the walk, as no row renames them.
void ForEachEnclosingPath(
    std::string_view folder,
    const std::function<bool(std::string_view path, std::size_t nameStart)>& visit);

}  // namespace varnel
