// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Actions.h"

#include "filelist/Sweeps.h"

namespace varnel {

// A step reads the settings as the earlier setting actions left them, so the order of the actions
// decides which values each step sees.
void RunAction(const Action& action, FileList& list, SettingValues& settings) {
  if (const auto* step = std::get_if<StepAction>(&action)) {
    RunOperation(list, *step->operation, step->operands, settings);
    return;
  }
  // The variant holds only these two types, so here it is a SettingAction.
  const auto& change = std::get<SettingAction>(action);
  settings.Set(change.setting, change.value);
}

}  // namespace varnel
