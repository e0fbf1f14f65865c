#include "PathInput.h"

#include <sstream>
#include <string_view>

namespace varnel {

std::vector<std::string> ReadPaths(std::istream& in, char terminator) {
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string text = std::move(whole).str();
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(terminator, start);
    if (end == std::string::npos) end = text.size();
    paths.emplace_back(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

}  // namespace varnel
