// SPDX-License-Identifier: GPL-3.0-or-later
// varnel-cli's Run in-process, on the in-memory rename seam. Input: one byte whose low four bits
// give the number of arguments, the arguments each ended by a NUL byte, then standard input.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "cli/Run.h"
#include "StateFolder.h"
#include "StubRename.h"

using namespace varnel;
using varnel::fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseTemporaryStateFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t argCount = data[0] & 0x0F;
  const auto fields = fuzz::Fields(fuzz::AsText(data + 1, size - 1), argCount + 1);
  const std::vector<std::string> args(fields.begin(), fields.end() - 1);
  std::istringstream in{std::string(fields.back())};
  std::ostringstream out, err;

  ResetMemoryDisk();
  const int status = Run(args, in, out, err);

  const auto given = [&](const char* option) {
    return std::find(args.begin(), args.end(), option) != args.end();
  };
  Require(status >= 0 && status <= 2, "the exit status is 0, 1 or 2");
  Require(status != 2 || !err.str().empty(), "exit status 2 comes with a message");
  Require(status != 2 || MovesOnMemoryDisk() == 0, "exit status 2 renames nothing");
  Require(given("--apply") || given("--undo") || MovesOnMemoryDisk() == 0,
          "nothing is renamed without --apply or --undo");
  return 0;
}
