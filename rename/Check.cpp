// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Check.h"

#include <algorithm>
#include <unordered_map>

#include "rename/PlanOnDisk.h"

namespace varnel {

NameCheck CheckPlan(const RenamePlan& plan) {
  NameCheck check;
  if (plan.stopped) {
    check.stopped = true;
    return check;
  }
  check.inUse = static_cast<int>(plan.items.size());
  for (std::size_t i = 0; i < plan.items.size(); ++i) {
    const PlanItem& item = plan.items[i];
    if (item.verdict == RowVerdict::Goes || item.verdict == RowVerdict::KeepsName) continue;
    const int other = plan.ItemDependedOn(static_cast<int>(i));
    check.failing.push_back(
        {item.row, item.verdict, item.error, other < 0 ? 0 : plan.items[other].row});
  }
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

NameCheck CheckNewNames(const FileList& list) { return CheckPlan(PlanOnDisk(ReadRequests(list))); }

NameCheck CheckNewNames(RowSnapshot& snapshot, StopToken stop) {
  return CheckPlan(PlanOnDisk(snapshot.TakeRequests(), stop));
}

}  // namespace varnel
