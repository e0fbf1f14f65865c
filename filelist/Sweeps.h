// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running an operation over the list: the window and the command-line tool both call this.
// An operation that can make names longer throws NameTooLongError, before any row changes, when
// a new name would pass kMaxNameBytes; one that cannot read its settings throws ConversionError,
// likewise; the others cannot fail.

#include <span>
#include <string>

#include "filelist/FileList.h"
#include "ops/NameOps.h"
#include "ops/Operation.h"

namespace varnel {

// Runs the operation over every in-use row, in row order, with these operands (as many as it
// takes) and settings.
void RunOperation(FileList& list, const Operation& operation, std::span<const std::string> operands,
                  const SettingValues& settings);

}  // namespace varnel
