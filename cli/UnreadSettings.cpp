// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UnreadSettings.h"

#include <cstddef>

namespace varnel {
namespace {

// The kinds of step, as bits, so that a setting can name every kind that reads it.
enum StepKind : unsigned { kMatching = 1, kInserting = 2, kNumbering = 4 };

unsigned KindOf(const Action& action) {
  if (std::holds_alternative<DeleteStep>(action) || std::holds_alternative<ReplaceStep>(action))
    return kMatching;
  if (std::holds_alternative<InsertStep>(action)) return kInserting;
  if (std::holds_alternative<NumberStep>(action)) return kNumbering;
  return 0;  // a setting, or a step that reads none (--delete-digits, --revert)
}

// The kinds of step that read the setting action changes, as RunAction hands the settings to
// the sweeps; none when action is a step.
unsigned ReadersOf(const Action& action) {
  if (std::holds_alternative<SetCodePage>(action)) return kMatching | kInserting | kNumbering;
  if (std::holds_alternative<SetAnchorAtDot>(action)) return kInserting | kNumbering;
  // The start value, the digits, the prefix and the suffix.
  if (std::holds_alternative<SetTextSetting>(action)) return kNumbering;
  return 0;
}

std::string ReaderNames(unsigned readers) {
  if (readers == kNumbering) return "--number-front and --number-end";
  if (readers == (kInserting | kNumbering)) return "the insert and number steps";
  return "the delete, replace, insert and number steps";
}

}  // namespace

std::string UnreadSettingError(const std::vector<Action>& actions,
                               const std::vector<std::string_view>& optionWords) {
  // From the end backwards, so that each setting knows the kinds of step that follow it; the
  // last one found unread is the first on the command line.
  std::size_t unread = actions.size();
  unsigned kindsAfter = 0;
  for (std::size_t i = actions.size(); i-- > 0;) {
    kindsAfter |= KindOf(actions[i]);
    const unsigned readers = ReadersOf(actions[i]);
    if (readers != 0 && (readers & kindsAfter) == 0) unread = i;
  }
  if (unread == actions.size()) return {};
  const unsigned readers = ReadersOf(actions[unread]);
  const std::string setting(optionWords[unread]);
  for (std::size_t before = unread; before-- > 0;)
    if ((readers & KindOf(actions[before])) != 0)
      return setting + " comes after the last step that reads it; put it before " +
             std::string(optionWords[before]);
  return setting + " is read only by " + ReaderNames(readers) + ", and none comes after it";
}

}  // namespace varnel
