#pragma once
// Planning an apply before anything on disk changes: which rows go, in which order, through
// which temporary names, and why the others cannot. The planner makes no system call of its
// own; the disk is asked only through the probe it is given, so a check before the apply and
// the apply itself reach the same verdicts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "NewNameCheck.h"

namespace varnel {

// What becomes of one row: planned to go, or the reason it cannot. The last two are only ever
// reached while the plan is carried out.
enum class RowVerdict : unsigned char {
  Goes,             // renamed, possibly after the rows it waits for
  KeepsName,        // the new path is the old path: nothing to move, only to find
  NoFile,           // nothing at the old path: a name typed into an empty row, a zero byte,
                    // a file moved or deleted since it was added
  RefusedName,      // the new name holds a separator, or is "." or ".."
  WindowsName,      // Windows would refuse the new name or store another (WindowsNameRules.h)
  NameTooLong,      // the new name is longer than a name may be (kMaxNameLength)
  SameFileTwice,    // an earlier row renames the same old path
  DuplicateTarget,  // an earlier row wants the same new path
  TargetTaken,      // something is at the new path that no row of the batch moves away
  Blocked,          // the row it waited for failed, so its new path stayed taken
  RenameFailed,     // the system refused the rename (its errno is kept with it)
};

// One in-use row as the list holds it: the folder (ending with its separator) and two names.
struct RenameRequest {
  int row;
  std::string folder;
  std::string oldName;
  std::string newName;
};

// The paths are not kept: at a million rows they cost more than the rest of the plan, and a step
// needs each only once, when it is carried out.
struct PlanItem {
  int row = 0;
  std::string folder, oldName, newName;
  std::string tempName;  // set when the file passes through a temporary name in its folder
  RowVerdict verdict = RowVerdict::Goes;
  int waitsFor = -1;  // the item whose old path is this item's new path; it moves first
};

// One rename of the plan: Direct goes old to new; ToTemp old to temporary; FromTemp temporary
// to new.
enum class StepKind : unsigned char { Direct, ToTemp, FromTemp };

struct PlanStep {
  int item;
  StepKind kind;
};

struct RenamePlan {
  std::vector<PlanItem> items;  // one per request, in row order
  std::vector<PlanStep> steps;  // in the order to carry out; KeepsName items get a Direct step
};

// Whether anything exists at a path.
using ExistsProbe = std::function<bool(const std::string& path)>;

struct PlanRules {
  NewNameRules nameRules;  // the new names refused outright
  std::string tempPrefix;           // temporary names are tempPrefix + a row number (+ "-n")
};

// Plans the requests, given in row order. A row whose old path holds nothing has no file to
// move (NoFile), and its old path is free for the others. Rows go in row order, except that a row
// waits for the row that moves away from its new path; a cycle is broken by moving one member to a
// temporary name first and to its new path after the others. Of two rows with one old path or
// one new path, the first in row order goes. A change of letter case only, onto a path that
// seems taken, goes through a temporary name, so that a case-insensitive disk is not taken for
// a clash. Linear: hash maps, one probe per old path, and at most one per target and per
// temporary name.
RenamePlan PlanRenames(std::vector<RenameRequest> requests, const ExistsProbe& exists,
                       const PlanRules& rules);

// The old, new and temporary (when it has a temporary name) paths of an item.
inline std::string OldPath(const PlanItem& item) { return item.folder + item.oldName; }
inline std::string NewPath(const PlanItem& item) { return item.folder + item.newName; }
inline std::string TempPath(const PlanItem& item) { return item.folder + item.tempName; }

}  // namespace varnel
