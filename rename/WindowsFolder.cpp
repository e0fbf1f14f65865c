// Windows answers every existence question path by path: no folder is listed.

#include "rename/PlatformRename.h"

namespace varnel {

bool ListFolder(const std::string&, std::size_t, const std::function<bool(std::string_view)>&,
                std::uint64_t*) {
  return false;
}

}  // namespace varnel
