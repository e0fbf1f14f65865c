#include "Check.h"

#include "DiskProbe.h"
#include "NewNameCheck.h"

namespace varnel {
namespace {

// Temporary names start with a dot, so that file managers hide them, and name their maker.
constexpr const char* kTempPrefix = ".varnel-tmp-";

}  // namespace

std::vector<RenameRequest> ReadRequests(const FileList& list) {
  // Sized exactly: at a million rows, growing by doubling would hold half again as much.
  std::size_t inUse = 0;
  for (int row = 1; row < list.RowCount(); ++row) inUse += list.InUse(row);
  std::vector<RenameRequest> requests;
  requests.reserve(inUse);
  for (int row = 1; row < list.RowCount(); ++row)
    if (list.InUse(row))
      requests.push_back({row, list.Cells(FolderColumn, row), list.Cells(DiskNameColumn, row),
                          list.Cells(NewNameColumn, row)});
  return requests;
}

RenamePlan PlanOnDisk(std::vector<RenameRequest> requests) {
  const DiskProbe probe(requests);
  return PlanRenames(
      std::move(requests), [&probe](const std::string& path) { return probe.Exists(path); },
      PlanRules{HostNewNameRules(), kTempPrefix});
}

NameCheck CheckNewNames(const FileList& list) { return CheckNewNames(ReadRequests(list)); }

NameCheck CheckNewNames(std::vector<RenameRequest> requests) {
  const RenamePlan plan = PlanOnDisk(std::move(requests));
  NameCheck check;
  check.inUse = static_cast<int>(plan.items.size());
  for (const PlanItem& item : plan.items)
    if (item.verdict != RowVerdict::Goes && item.verdict != RowVerdict::KeepsName)
      check.failing.push_back({item.row, item.verdict});
  return check;
}

}  // namespace varnel
