// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/PlanOnDisk.h"

#include <string>

#include "rename/DiskProbe.h"
#include "rename/NewNameCheck.h"
#include "rename/PlatformRename.h"

namespace varnel {
namespace {

// Temporary names start with a dot, so that file managers hide them, and name their maker.
constexpr const char* kTempPrefix = ".varnel-tmp-";

// The files' identities are what the probe knows already: no system call of their own.
DiskQuestions HostDiskQuestions(DiskProbe& probe) {
  return {[](std::string_view folder, std::string_view oldName, std::string_view newName) {
            return SameEntry(std::string(folder).append(oldName),
                             std::string(folder).append(newName));
          },
          [](std::string_view folder) { return FolderIdentity(std::string(folder)); },
          [](std::string_view folder) { return FolderRefusal(std::string(folder)); },
          [&probe](int item, std::string_view folder, std::string_view name, bool* byListedName) {
            return probe.KnownIdentity(static_cast<std::size_t>(item), folder, name, byListedName);
          },
          [](std::string_view folder) { return GuardsEachFile(std::string(folder)); },
          [](std::string_view folder, std::string_view name) {
            return FileRefusal(std::string(folder), name);
          }};
}

}  // namespace

// Sized exactly: at a million rows, growing by doubling would hold half again as much.
std::size_t CountInUse(const FileList& list) {
  std::size_t inUse = 0;
  for (int row = 1; row < list.RowCount(); ++row) inUse += list.InUse(row);
  return inUse;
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
  requests.ResolveFolders();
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
      stop, HostDiskQuestions(probe));
}

}  // namespace varnel
