#pragma once
// The exit statuses of varnel-cli; Run is the only place that picks one.

namespace varnel {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitRenameFailed = 1,  // the apply marked at least one row "X"
  kExitUsage = 2,         // a usage error or a bad value; nothing on disk was touched
};

}  // namespace varnel
