// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths as people and programs give them: read one at a time from a stream for --stdin, and
// turned into the path a row is made from.

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

// Calls take with each path of the stream, split at each terminator byte ('\n', or '\0' for
// -0), as it is read: a block of the stream is held at a time, and the view take gets lasts
// only for the call. A final terminator ends the last path and adds no empty one; every other
// byte is kept as it is. Throws std::ios_base::failure when the stream cannot be read.
void ReadPaths(std::istream& in, char terminator,
               const std::function<void(std::string_view)>& take);

// The path of the row for path: without the separators that end it, so that "photos/" is the
// folder photos. Nothing when it names no file or folder that a rename could take: an empty
// path, a root such as "/", or a path whose last part is "." or "..".
std::optional<std::string_view> RowPath(std::string_view path);

}  // namespace varnel
