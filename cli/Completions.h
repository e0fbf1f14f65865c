// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shell completions of varnel-cli, made from its table of options (OptionWords), so that
// they offer every option and value the parser takes and no other. Written at build time.

#include <span>
#include <string>
#include <string_view>

namespace varnel {

struct CompletionFile {
  std::string_view name;  // as installed: "varnel-cli.bash", "varnel-cli.fish", "_varnel"
  std::string (*script)();
};

// bash's, fish's and zsh's; zsh's covers the window's program too.
std::span<const CompletionFile> CompletionFiles();

}  // namespace varnel
