#pragma once
// Why a row would not be, or was not, renamed, in the few words varnel-cli prints after it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rename/Apply.h"
#include "rename/Check.h"

namespace varnel {

// The reasons of the rows that fail, or failed: a row that goes has none, so a million rows
// that all go cost nothing here.
class RowReasons {
 public:
  // Each pair is a row and its reason, at most one a row, in any order.
  explicit RowReasons(std::vector<std::pair<int, std::string>> reasons);
  // The reason of row; empty for a row that goes, or went.
  std::string_view Of(int row) const;

 private:
  std::vector<std::pair<int, std::string>> reasons_;  // by row
};

// The reason for a plan's verdict; for a rename the system refused, the reason its errno gives
// ("exists", "no such file", "permission denied", "name too long", ...). name: as in RowFailure.
std::string FailureReason(RowVerdict verdict, int error, std::string_view name = {});

// The reasons of the rows a check found failing.
RowReasons ReasonsOf(const NameCheck& check);

// The reasons of the rows an apply marked "X".
RowReasons ReasonsOf(const std::vector<RowFailure>& failures);

}  // namespace varnel
