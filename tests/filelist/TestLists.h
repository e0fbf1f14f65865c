// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building and reading lists in tests.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "filelist/FileList.h"
#include "ops/Settings.h"

namespace varnel::test {

// Windows paths and code page 949, as on the target systems.
PathRules WindowsRules();

// A list whose data rows hold these new names in order, with disk and intake names "d<row>"
// and "i<row>" so that a test can see which row went where.
FileList ListWithNames(const std::vector<std::string>& names);

// The new names of rows 1 to RowCount - 1.
std::vector<std::string> NewNames(const FileList& list);

// One column of rows 1 to RowCount - 1.
std::vector<std::string> ColumnOf(const FileList& list, int column);

// Settings at their start values but for these.
SettingValues With(std::initializer_list<std::pair<Setting, std::string>> values);

// Runs the operation of that command-line word over the list, as a step of the command line.
void RunStep(FileList& list, std::string_view word, const std::vector<std::string>& operands = {},
             const SettingValues& settings = {});

}  // namespace varnel::test
