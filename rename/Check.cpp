#include "Check.h"

#include "DiskProbe.h"
#include "NewNameCheck.h"

namespace varnel {
namespace {

// Temporary names start with a dot, so that file managers hide them, and name their maker.
constexpr const char* kTempPrefix = ".varnel-tmp-";

std::vector<RenameRequest> ReadRequests(const FileList& list) {
  std::vector<RenameRequest> requests;
  for (int row = 1; row < list.RowCount(); ++row)
    if (list.InUse(row))
      requests.push_back({row, list.Cells(FolderColumn, row), list.Cells(DiskNameColumn, row),
                          list.Cells(NewNameColumn, row)});
  return requests;
}

}  // namespace

RenamePlan PlanOnDisk(const FileList& list) {
  std::vector<RenameRequest> requests = ReadRequests(list);
  const DiskProbe probe(requests);
  return PlanRenames(
      std::move(requests), [&probe](const std::string& path) { return probe.Exists(path); },
      PlanRules{NewNameSeparators(), kTempPrefix});
}

NameCheck CheckNewNames(const FileList& list) {
  const RenamePlan plan = PlanOnDisk(list);
  NameCheck check;
  check.inUse = static_cast<int>(plan.items.size());
  for (const PlanItem& item : plan.items)
    if (item.verdict != RowVerdict::Goes && item.verdict != RowVerdict::KeepsName)
      check.failing.push_back({item.row, item.verdict});
  return check;
}

}  // namespace varnel
