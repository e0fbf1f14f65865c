#include "Check.h"

#include <algorithm>
#include <unordered_map>

#include "DiskProbe.h"
#include "NewNameCheck.h"

namespace varnel {
namespace {

// Temporary names start with a dot, so that file managers hide them, and name their maker.
constexpr const char* kTempPrefix = ".varnel-tmp-";

// Sized exactly: at a million rows, growing by doubling would hold half again as much.
std::size_t CountInUse(const FileList& list) {
  std::size_t inUse = 0;
  for (int row = 1; row < list.RowCount(); ++row) inUse += list.InUse(row);
  return inUse;
}

}  // namespace

NameCheck CheckPlan(const RenamePlan& plan) {
  NameCheck check;
  if (plan.stopped) {
    check.stopped = true;
    return check;
  }
  check.inUse = static_cast<int>(plan.items.size());
  for (const PlanItem& item : plan.items)
    if (item.verdict != RowVerdict::Goes && item.verdict != RowVerdict::KeepsName)
      check.failing.push_back({item.row, item.verdict});
  return check;
}

// One pass over the list, writing little: the window waits for it. The views the planner takes
// are made on the thread that checks (TakeItems).
RowSnapshot::RowSnapshot(FileList& list) : pin_(list.PinNames()) {
  // The list keeps each folder once, so one string of it is one folder; rows of one folder
  // mostly come in runs.
  std::unordered_map<const char*, std::uint32_t> folderNumbers;
  const char* lastFolder = nullptr;
  std::uint32_t lastNumber = 0;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row)) continue;
    const std::string_view folder = list.Cells(FolderColumn, row);
    if (folder.data() != lastFolder) {
      lastFolder = folder.data();
      const auto [number, added] =
          folderNumbers.try_emplace(lastFolder, static_cast<std::uint32_t>(folders_.size()));
      if (added) folders_.emplace_back(folder);
      lastNumber = number->second;
    }
    // The list's names are below 4 GiB (StoredRow).
    const std::string_view oldName = list.Cells(DiskNameColumn, row);
    const std::string_view newName = list.Cells(NewNameColumn, row);
    rows_.push_back({oldName.data(), newName.data(), static_cast<std::uint32_t>(oldName.size()),
                     static_cast<std::uint32_t>(newName.size()), row, lastNumber});
  }
}

PlanRequests RowSnapshot::TakeItems(StopToken stop) {
  PlanRequests requests;
  requests.Reserve(rows_.size());
  // The rows go as the items come, so that the two are never held whole at once.
  for (; !rows_.empty() && !(rows_.size() % kRowsBetweenStops == 0 && stop.Stopped());
       rows_.pop_front()) {
    const Row& row = rows_.front();
    requests.Add(row.row, folders_[row.folder], std::string_view(row.oldName, row.oldSize),
                 std::string_view(row.newName, row.newSize));
  }
  return requests;
}

PlanRequests ReadRequests(const FileList& list) {
  PlanRequests requests;
  requests.Reserve(CountInUse(list));
  for (int row = 1; row < list.RowCount(); ++row)
    if (list.InUse(row))
      requests.Add(row, list.Cells(FolderColumn, row), list.Cells(DiskNameColumn, row),
                   list.Cells(NewNameColumn, row));
  return requests;
}

RenamePlan PlanOnDisk(PlanRequests requests, StopToken stop) {
  DiskProbe probe(requests, stop);
  return PlanOnDisk(std::move(requests), probe, stop);
}

RenamePlan PlanOnDisk(PlanRequests requests, DiskProbe& probe, StopToken stop) {
  if (stop.Stopped()) {
    RenamePlan stopped;
    stopped.stopped = true;
    return stopped;
  }
  // The probe views the items' names where they are; moved into the plan, they stay there.
  return PlanRenames(
      std::move(requests),
      [&probe](std::string_view folder, std::string_view name) {
        return probe.Exists(folder, name);
      },
      PlanRules{HostNewNameRules(), kTempPrefix},
      [&probe](std::string_view folder, std::string_view name) { probe.Prefetch(folder, name); },
      stop);
}

NameCheck CheckNewNames(const FileList& list) { return CheckPlan(PlanOnDisk(ReadRequests(list))); }

NameCheck CheckNewNames(RowSnapshot& snapshot, StopToken stop) {
  return CheckPlan(PlanOnDisk(snapshot.TakeItems(stop), stop));
}

}  // namespace varnel
