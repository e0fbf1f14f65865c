#include "PathInput.h"

#include "PathSplit.h"

namespace varnel {

void ReadPaths(std::istream& in, char terminator,
               const std::function<void(std::string_view)>& take) {
  // A read error, or no memory for a long path, must not pass for the end of the input.
  in.exceptions(std::ios::badbit);
  std::string path;
  while (std::getline(in, path, terminator)) take(path);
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
