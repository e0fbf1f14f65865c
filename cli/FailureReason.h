#pragma once
// Why a row would not be, or was not, renamed, in the few words varnel-cli prints after it.

#include <string>
#include <vector>

#include "Apply.h"
#include "Check.h"
#include "FileList.h"

namespace varnel {

// Each data row's reason by row number; empty for a row that goes, or went.
using RowReasons = std::vector<std::string>;

// The reason for a plan's verdict; for a rename the system refused, the reason its errno gives
// ("exists", "no such file", "permission denied", "name too long", ...).
std::string FailureReason(RowVerdict verdict, int error);

// The reasons of the rows a check found failing.
RowReasons ReasonsOf(const FileList& list, const NameCheck& check);

// The reasons of the rows an apply marked "X".
RowReasons ReasonsOf(const FileList& list, const std::vector<RowFailure>& failures);

}  // namespace varnel
