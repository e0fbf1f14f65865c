#include "PathSplit.h"

namespace varnel {

std::string_view HostPathSeparators() {
#ifdef _WIN32
  return "\\:";
#else
  return "/";
#endif
}

PathParts SplitPath(std::string_view path, const PathRules& rules) {
  const std::size_t last = FindLastSeparator(path, rules.separators, rules.codePage);
  if (last == std::string_view::npos) return {{}, path};
  return {path.substr(0, last + 1), path.substr(last + 1)};
}

}  // namespace varnel
