// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit statuses of varnel-cli; Run picks one, and main the one for running out of memory.

namespace varnel {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitRenameFailed = 1,  // the apply marked at least one row "X"
  kExitPathSkipped = 1,   // a path named nothing to rename ("", "/", "." or ".."); the rest went on
  kExitWouldFail = 1,     // without --apply: the apply would mark at least one row "X"
  kExitUsage = 2,         // a usage error, a bad value, no memory left, a journal error;
                          // nothing was renamed
};

}  // namespace varnel
