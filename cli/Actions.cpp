// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Actions.h"

#include "filelist/Sweeps.h"

namespace varnel {
namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// C++20 deduces this by itself, but clang 14 does not implement that yet.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

TextSetting Constant(std::string text) {
  return [text = std::move(text)] { return text; };
}

FlagSetting Constant(bool flag) {
  return [flag] { return flag; };
}

}  // namespace

void RunAction(const Action& action, FileList& list, PanelSettings& settings) {
  std::visit(Overloaded{
                 [&](const DeleteStep& step) {
                   DeleteMatchedSweep(list, step.pattern, settings.codePage);
                 },
                 [&](const ReplaceStep& step) {
                   ReplaceMatchedSweep(list, step.pattern, step.replacement, settings.codePage);
                 },
                 [&](const InsertStep& step) {
                   InsertSweep(list, step.where,
                               InsertSettings{Constant(step.text), Constant(settings.anchorAtDot)},
                               settings.codePage);
                 },
                 [&](const NumberStep& step) {
                   NumberSweep(
                       list, step.where,
                       NumberSettings{Constant(settings.startValue),
                                      Constant(settings.digitPattern), Constant(settings.prefix),
                                      Constant(settings.suffix), Constant(settings.anchorAtDot)},
                       settings.codePage);
                 },
                 [&](const DeleteDigitsStep&) { DeleteDigitsSweep(list); },
                 [&](const RevertStep&) { list.Revert(); },
                 [&](const SetAnchorAtDot& change) { settings.anchorAtDot = change.on; },
                 [&](const SetTextSetting& change) { settings.*change.field = change.value; },
                 [&](const SetCodePage& change) { settings.codePage = change.codePage; },
             },
             action);
}

}  // namespace varnel
