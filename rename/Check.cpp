#include "Check.h"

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

// Whether an item's new name is its old name; the list keeps such names in one string.
bool Alike(const PlanItem& item) {
  const bool sameString = item.newName.data() == item.oldName.data() &&
                          item.newName.size() == item.oldName.size();
  return sameString || item.newName == item.oldName;
}

NameCheck CheckPlan(const RenamePlan& plan) {
  NameCheck check;
  check.inUse = static_cast<int>(plan.items.size());
  for (const PlanItem& item : plan.items)
    if (item.verdict != RowVerdict::Goes && item.verdict != RowVerdict::KeepsName)
      check.failing.push_back({item.row, item.verdict});
  return check;
}

}  // namespace

// Two passes, since the window waits for it: the rows read as views into the list, then their
// bytes copied into a buffer sized by the first pass.
RowSnapshot::RowSnapshot(const FileList& list) {
  items_.reserve(static_cast<std::size_t>(list.RowCount()));
  std::size_t bytes = 0;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row)) continue;
    const PlanItem& item = items_.emplace_back(row, list.Cells(FolderColumn, row),
                                               list.Cells(DiskNameColumn, row),
                                               list.Cells(NewNameColumn, row));
    bytes += item.oldName.size() + (Alike(item) ? 0 : item.newName.size());
  }
  // Reserved whole, so that the views taken while it fills stay good.
  names_.reserve(bytes);
  const auto keep = [this](std::string_view name) {
    const std::size_t at = names_.size();
    names_.insert(names_.end(), name.begin(), name.end());
    return std::string_view(names_.data() + at, name.size());
  };
  // The list keeps each folder once, so one string of it is one folder; rows of one folder
  // mostly come in runs.
  std::unordered_map<const char*, std::string_view> folderCopies;
  const char* lastFolder = nullptr;
  std::string_view lastCopy;
  for (PlanItem& item : items_) {
    const bool alike = Alike(item);
    item.oldName = keep(item.oldName);
    item.newName = alike ? item.oldName : keep(item.newName);
    if (item.folder.data() != lastFolder) {
      lastFolder = item.folder.data();
      const auto [copy, added] = folderCopies.try_emplace(lastFolder);
      if (added) copy->second = folders_.emplace_back(item.folder);
      lastCopy = copy->second;
    }
    item.folder = lastCopy;
  }
}

std::vector<PlanItem> ReadRequests(const FileList& list) {
  std::vector<PlanItem> items;
  items.reserve(CountInUse(list));
  for (int row = 1; row < list.RowCount(); ++row)
    if (list.InUse(row))
      items.emplace_back(row, list.Cells(FolderColumn, row), list.Cells(DiskNameColumn, row),
                         list.Cells(NewNameColumn, row));
  return items;
}

RenamePlan PlanOnDisk(std::vector<PlanItem> items) {
  DiskProbe probe(items);
  return PlanRenames(
      std::move(items),
      [&probe](std::string_view folder, std::string_view name) {
        return probe.Exists(folder, name);
      },
      PlanRules{HostNewNameRules(), kTempPrefix});
}

NameCheck CheckNewNames(const FileList& list) { return CheckPlan(PlanOnDisk(ReadRequests(list))); }

NameCheck CheckNewNames(RowSnapshot snapshot) {
  return CheckPlan(PlanOnDisk(snapshot.TakeItems()));
}

}  // namespace varnel
