// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps and setting changes of a command line, and running them on a file list in order.

#include <string>
#include <variant>
#include <vector>

#include "filelist/FileList.h"
#include "ops/Operation.h"

namespace varnel {

struct StepAction {
  const Operation* operation;
  std::vector<std::string> operands;
};

struct SettingAction {
  Setting setting;
  std::string value;
};

using Action = std::variant<StepAction, SettingAction>;

// Runs one step over every in-use row, or changes one setting for the steps after it.
// A numbering step throws ConversionError, before any row changes, for a bad start value; a
// step that would make a name longer than kMaxNameBytes throws NameTooLongError, likewise.
void RunAction(const Action& action, FileList& list, SettingValues& settings);

}  // namespace varnel
