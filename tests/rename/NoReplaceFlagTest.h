// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a test twice: on the disk as it is, and as on a file system that refuses the
// RENAME_NOREPLACE flag, so that every rename takes the fallbacks.

#include <gtest/gtest.h>

#include "rename/NoReplaceFallback.h"

namespace varnel {

class NoReplaceFlagTest : public ::testing::TestWithParam<bool> {
#ifndef _WIN32
 protected:
  void SetUp() override { FallbackSeam().refuseNoReplaceFlag = GetParam(); }
  void TearDown() override { FallbackSeam() = {}; }
#endif
};

// The runs of a suite built on NoReplaceFlagTest: Windows has no flag to refuse, only the one
// MoveFileExW, so it runs the disk as it is.
inline auto NoReplaceFlagRuns() {
#ifdef _WIN32
  return ::testing::Values(false);
#else
  return ::testing::Values(false, true);
#endif
}

// Names the two runs of a suite built on NoReplaceFlagTest.
inline std::string NoReplaceFlagName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "Refused" : "Known";
}

}  // namespace varnel
