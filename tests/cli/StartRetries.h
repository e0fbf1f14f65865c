// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting a program can fail for a moment (the system short of memory, processes or file
// handles; the program's file still held by the linker or a virus scanner; under wine, a child
// that died while it started) or for good (no such program). The runners try again after the
// first kind, with a growing pause, and give up at once after the second; either way their
// exception says why in the system's own words, so that a failed start in CI can be told apart
// from a program that does not run.

#include <chrono>
#include <functional>
#include <string>

namespace varnel::test {

struct StartPolicy {
  int maxTries = 5;
  std::chrono::milliseconds firstPause{100};  // doubled before each further try
};

struct StartOutcome {
  int error = 0;  // the system's code for why the last try failed; 0 once the program started
  int tries = 0;
};

// Calls start, which returns 0 once the program has started and the system's error code
// otherwise, until it starts, fails for a reason that lasting() names, or has been tried
// policy.maxTries times.
StartOutcome StartWithRetries(const std::function<int()>& start,
                              const std::function<bool(int)>& lasting,
                              const StartPolicy& policy = {});

// "cannot start PROGRAM: WHY (error N)", or "(error N, K tries)" when it was tried K > 1 times.
std::string StartFailure(const std::string& program, const std::string& why,
                         const StartOutcome& outcome);

}  // namespace varnel::test
