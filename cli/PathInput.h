#pragma once
// Paths read from a stream, for --stdin.

#include <istream>
#include <string>
#include <vector>

namespace varnel {

// Splits everything the stream holds at each terminator byte ('\n', or '\0' for -0). A final
// terminator ends the last path and adds no empty one; every other byte is kept as it is.
std::vector<std::string> ReadPaths(std::istream& in, char terminator);

}  // namespace varnel
