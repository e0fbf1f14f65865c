// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A temporary folder holding the files a varnel-cli test names, so that the preview finds them
// there instead of reporting them as no longer there. Removed with its content afterwards.

#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempFolder.h"

namespace varnel::test {

class FilesOnDisk {
 public:
  // Creates every path (relative; one ending in "/" is a folder), parents first.
  explicit FilesOnDisk(const std::vector<std::string>& paths);

  // Runs the program in the folder.
  const CliPlace& Place() const { return place_; }

 private:
  TempFolder folder_;
  CliPlace place_;
};

}  // namespace varnel::test
