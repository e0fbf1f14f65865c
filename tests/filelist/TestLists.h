// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Building and reading lists in tests.

#include <string>
#include <vector>

#include "filelist/FileList.h"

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

}  // namespace varnel::test
