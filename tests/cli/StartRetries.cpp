// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartRetries.h"

#include <thread>

namespace varnel::test {

StartOutcome StartWithRetries(const std::function<int()>& start,
                              const std::function<bool(int)>& lasting, const StartPolicy& policy) {
  StartOutcome outcome;
  std::chrono::milliseconds pause = policy.firstPause;
  for (;;) {
    outcome.error = start();
    ++outcome.tries;
    // The loop stops on success, on an error that lasting() names, or after policy.maxTries tries;
    // at least one try is always made, even when maxTries is zero or less.
    if (outcome.error == 0 || lasting(outcome.error) || outcome.tries >= policy.maxTries)
      return outcome;
    std::this_thread::sleep_for(pause);
    // No pause comes after the last try, so the defaults of 5 tries and 100 ms sleep 100, 200, 400
    // and 800 ms.
    pause *= 2;
  }
}

std::string StartFailure(const std::string& program, const std::string& why,
                         const StartOutcome& outcome) {
  std::string message =
      "cannot start " + program + ": " + why + " (error " + std::to_string(outcome.error);
  // A single try shows as "(error 2)"; three tries show as "(error 2, 3 tries)".
  if (outcome.tries > 1) message += ", " + std::to_string(outcome.tries) + " tries";
  return message + ")";
}

}  // namespace varnel::test
