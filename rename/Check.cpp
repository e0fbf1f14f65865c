#include "rename/Check.h"

#include <algorithm>
#include <unordered_map>

#include "rename/DiskProbe.h"
#include "rename/NewNameCheck.h"
#include "rename/PlatformRename.h"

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

const DiskQuestions& HostDiskQuestions() {
  static const DiskQuestions questions{
      [](std::string_view folder, std::string_view oldName, std::string_view newName) {
        return SameEntry(std::string(folder).append(oldName), std::string(folder).append(newName));
      },
      [](std::string_view folder) { return FolderIdentity(std::string(folder)); },
      [](std::string_view folder) { return FolderRefusal(std::string(folder)); }};
  return questions;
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
      check.failing.push_back({item.row, item.verdict, item.error});
  return check;
}

// Two passes over the list, writing little: the window waits for it. The rows go straight into
// the planner's requests, sized exactly, so that a million rows are held once.
RowSnapshot::RowSnapshot(FileList& list) : pin_(list.PinNames()) {
  requests_.Reserve(CountInUse(list));
  // The list keeps each folder once, so one string of it is one folder; rows of one folder
  // mostly come in runs.
  std::unordered_map<const char*, std::string_view> copies;
  const char* lastFolder = nullptr;
  std::string_view lastCopy;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row)) continue;
    const std::string_view folder = list.Cells(FolderColumn, row);
    if (folder.data() != lastFolder) {
      lastFolder = folder.data();
      const auto [copy, added] = copies.try_emplace(lastFolder);
      if (added) copy->second = folders_.emplace_back(folder);
      lastCopy = copy->second;
    }
    requests_.Add(row, lastCopy, list.Cells(DiskNameColumn, row), list.Cells(NewNameColumn, row));
  }
}

PlanRequests RowSnapshot::TakeRequests() { return std::move(requests_); }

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
      PlanRules{HostNewNameRules(), kTempPrefix, LongestPath()},
      [&probe](std::string_view folder, std::string_view name) { probe.Prefetch(folder, name); },
      stop, HostDiskQuestions());
}

NameCheck CheckNewNames(const FileList& list) { return CheckPlan(PlanOnDisk(ReadRequests(list))); }

NameCheck CheckNewNames(RowSnapshot& snapshot, StopToken stop) {
  return CheckPlan(PlanOnDisk(snapshot.TakeRequests(), stop));
}

}  // namespace varnel
