// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OptionsAfterPaths.h"

#include <filesystem>
#include <system_error>

#include "cli/CommandLine.h"
#include "cli/TerminalText.h"

namespace varnel {

void HintAtOptionsAfterPaths(const std::vector<std::string>& paths, std::ostream& err) {
  for (const std::string& path : paths) {
    if (!LooksLikeOption(path)) continue;
    std::error_code error;
    // An option-like path that exists, even as a dangling symlink, is real, so it gets no hint; a
    // status error counts as missing. Only the first hint is written.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) continue;
    err << "varnel-cli: " << Quoted(path) << ": no such file; options come before the paths\n";
    return;
  }
}

}  // namespace varnel
