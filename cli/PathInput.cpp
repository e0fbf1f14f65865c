// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PathInput.h"

#include <cstring>
#include <vector>

#include "filelist/PathSplit.h"

namespace varnel {

void ReadPaths(std::istream& in, char terminator,
               const std::function<void(std::string_view)>& take) {
  // A read error, or no memory for a long path, must not pass for the end of the input.
  in.exceptions(std::ios::badbit);
  // Read in large blocks, each path handed out as a view into the block: a million paths cost
  // a few dozen reads and no copy of their own. A path cut by the block's end moves to the
  // front and is finished by the next read; one longer than the block makes the block grow.
  std::vector<char> block(std::size_t{1} << 20);
  std::size_t held = 0;  // bytes of an unfinished path at the block's start
  for (;;) {
    if (held == block.size()) block.resize(block.size() * 2);
    in.read(block.data() + held, static_cast<std::streamsize>(block.size() - held));
    const auto got = static_cast<std::size_t>(in.gcount());
    const char* const end = block.data() + held + got;
    const char* path = block.data();
    const char* scan = path + held;
    while (const void* found =
               std::memchr(scan, terminator, static_cast<std::size_t>(end - scan))) {
      const char* const stop = static_cast<const char*>(found);
      take(std::string_view(path, static_cast<std::size_t>(stop - path)));
      path = scan = stop + 1;
    }
    held = static_cast<std::size_t>(end - path);
    if (got == 0 || !in) {
      // The last path needs no terminator of its own.
      if (held > 0) take(std::string_view(path, held));
      return;
    }
    std::memmove(block.data(), path, held);
  }
}

std::optional<std::string_view> RowPath(std::string_view path) {
  const PathRules rules;
  PathParts parts = SplitPath(path, rules);
  // A drive's "C:" ends in a separator too, but it names no folder of its own to rename.
  while (parts.name.empty() && !parts.folder.empty() && path.back() != ':') {
    path.remove_suffix(1);
    parts = SplitPath(path, rules);
  }
  if (parts.name.empty() || parts.name == "." || parts.name == "..") return std::nullopt;
  return path;
}

}  // namespace varnel
