// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check begun before the new names are made. What the disk holds depends on the rows' folders
// and old names only, which making new names leaves as they are, so the folders are listed on a
// thread of its own meanwhile: at a million rows the listing takes as long as the steps.

#include <atomic>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "rename/Check.h"
#include "rename/DiskProbe.h"

namespace varnel {

// Made and finished on the list's thread. In between, the list's new names may be written, and
// nothing else: no old name or folder, no row added, removed or moved (FileList's views stay
// good then). Rows that leave or come into use meanwhile are found by Finish, which then
// checks the list anew. Whatever the probe's thread meets (no memory) is thrown by Finish.
class EarlyCheck {
 public:
  // Reads the list's in-use rows and starts listing their folders.
  explicit EarlyCheck(const FileList& list);
  // Tells the listing to stop and waits for it.
  ~EarlyCheck();
  EarlyCheck(const EarlyCheck&) = delete;
  EarlyCheck& operator=(const EarlyCheck&) = delete;

  // Every in-use row of list that an apply now would mark "X", as CheckNewNames(list); once.
  NameCheck Finish(const FileList& list);

 private:
  // Gives the items the list's new names; false when other rows are in use than before.
  bool TakeNewNames(const FileList& list);

  PlanRequests requests_;
  std::optional<DiskProbe> probe_;
  std::exception_ptr probeError_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace varnel
