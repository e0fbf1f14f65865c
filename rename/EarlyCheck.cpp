// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/EarlyCheck.h"

#include "rename/PlanOnDisk.h"

namespace varnel {

EarlyCheck::EarlyCheck(const FileList& list)
    : requests_(ReadRequests(list)), thread_([this] {
        // Anything the listing throws, such as running out of memory, is kept for Finish to
        // rethrow, since an exception leaving the thread's function would end the program.
        try {
          requests_.ResolveFolders();
          probe_.emplace(requests_, StopToken(stop_));
        } catch (...) {
          probeError_ = std::current_exception();
        }
      }) {}

EarlyCheck::~EarlyCheck() {
  // Set before the join, so a probe still listing stops early instead of listing every folder
  // first.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool EarlyCheck::TakeNewNames(const FileList& list) {
  std::size_t next = 0;
  // Walks the list's in-use rows and the items side by side, in order: a different row number or a
  // different count means other rows are in use than when the check began.
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row)) continue;
    if (next == requests_.items.size() || requests_.items[next].row != row) return false;
    requests_.items[next++].newName = list.Cells(NewNameColumn, row);
  }
  return next == requests_.items.size();
}

NameCheck EarlyCheck::Finish(const FileList& list) {
  const bool sameRows = TakeNewNames(list);
  // New names are taken while the thread may still be listing, which only reads folders and old
  // names.
  thread_.join();
  if (probeError_) std::rethrow_exception(probeError_);
  if (!sameRows) return CheckNewNames(list);
  // The probe views the items where they are; moved into the plan, they stay there.
  return CheckPlan(PlanOnDisk(std::move(requests_), *probe_));
}

}  // namespace varnel
