// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UnreadSettings.h"

#include <cstddef>

namespace varnel {
namespace {

// The settings a step reads, as bits; none for a setting change.
unsigned ReadsOf(const Action& action) {
  const auto* step = std::get_if<StepAction>(&action);
  return step ? step->operation->reads : 0;
}

// The setting a setting change sets, as a bit; none for a step.
unsigned SetsOf(const Action& action) {
  const auto* change = std::get_if<SettingAction>(&action);
  return change ? SettingBit(change->setting) : 0;
}

// The steps that read the setting: their words when they are of one family ("--number-front
// and --number-end"), their families otherwise ("the insert and number steps").
std::string ReaderNames(unsigned setting) {
  std::vector<std::string_view> words, families;
  for (const Operation* operation : Operations()) {
    if ((operation->reads & setting) == 0) continue;
    words.push_back(operation->word);
    if (families.empty() || families.back() != operation->family)
      families.push_back(operation->family);
  }
  const std::vector<std::string_view>& names = families.size() == 1 ? words : families;
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return families.size() == 1 ? text : "the " + text + " steps";
}

}  // namespace

std::string UnreadSettingError(const std::vector<Action>& actions,
                               const std::vector<std::string_view>& optionWords) {
  // From the end backwards, so that each setting knows the settings the steps after it read;
  // the last one found unread is the first on the command line.
  std::size_t unread = actions.size();
  unsigned readAfter = 0;
  for (std::size_t i = actions.size(); i-- > 0;) {
    readAfter |= ReadsOf(actions[i]);
    const unsigned sets = SetsOf(actions[i]);
    if (sets != 0 && (sets & readAfter) == 0) unread = i;
  }
  if (unread == actions.size()) return {};
  const unsigned setting = SetsOf(actions[unread]);
  const std::string word(optionWords[unread]);
  for (std::size_t before = unread; before-- > 0;)
    if ((setting & ReadsOf(actions[before])) != 0)
      return word + " comes after the last step that reads it; put it before " +
             std::string(optionWords[before]);
  return word + " is read only by " + ReaderNames(setting) + ", and none comes after it";
}

}  // namespace varnel
