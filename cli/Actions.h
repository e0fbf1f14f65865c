// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps and setting changes of a command line, and running them on a file list in order.

#include <string>
#include <variant>

#include "ops/CodePage.h"
#include "filelist/FileList.h"
#include "ops/NameOps.h"

namespace varnel {

// What the window's panel controls would hold when a button is pressed.
struct PanelSettings {
  bool anchorAtDot = false;
  std::string startValue = "1";
  std::string digitPattern = "000";
  std::string prefix;
  std::string suffix;
  CodePage codePage = HostCodePage();
};

struct DeleteStep {
  std::string pattern;
};
struct ReplaceStep {
  std::string pattern;
  std::string replacement;
};
struct InsertStep {
  Placement where;
  std::string text;
};
struct NumberStep {
  Placement where;
};
struct DeleteDigitsStep {};
struct RevertStep {};

struct SetAnchorAtDot {
  bool on;
};
struct SetTextSetting {
  std::string PanelSettings::*field;
  std::string value;
};
struct SetCodePage {
  CodePage codePage;
};

using Action = std::variant<DeleteStep, ReplaceStep, InsertStep, NumberStep, DeleteDigitsStep,
                            RevertStep, SetAnchorAtDot, SetTextSetting, SetCodePage>;

// Runs one step over every in-use row, or changes one setting for the steps after it.
// A numbering step throws ConversionError, before any row changes, for a bad start value; a
// step that would make a name longer than kMaxNameBytes throws NameTooLongError, likewise.
void RunAction(const Action& action, FileList& list, PanelSettings& settings);

}  // namespace varnel
