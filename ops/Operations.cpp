// SPDX-License-Identifier: GPL-3.0-or-later
// The table of operations: one row each, in the order of --help. An operation's description is
// in its own file.
#include "ops/Operation.h"

namespace varnel {

extern const Operation kDelete, kReplace, kInsertFront, kInsertEnd, kNumberFront, kNumberEnd,
    kDeleteDigits, kRevert;

namespace {

constexpr const Operation* kOperations[] = {
    &kDelete,      &kReplace,   &kInsertFront,  &kInsertEnd,
    &kNumberFront, &kNumberEnd, &kDeleteDigits, &kRevert,
};

}  // namespace

std::span<const Operation* const> Operations() { return kOperations; }

}  // namespace varnel
