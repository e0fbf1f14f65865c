// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the journals that fuzzed applies write out of the real home.

#include <cstdlib>
#include <string>

namespace varnel::fuzz {

// Points XDG_STATE_HOME at a fresh temporary folder unless the caller already set it.
inline void UseTemporaryStateFolder() {
  if (std::getenv("XDG_STATE_HOME") != nullptr) return;
  static std::string folder = "/tmp/varnel-fuzz-state-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  setenv("XDG_STATE_HOME", folder.c_str(), 1);
}

}  // namespace varnel::fuzz
