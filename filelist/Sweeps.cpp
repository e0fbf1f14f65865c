// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/Sweeps.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace varnel {

namespace {

// The old new names of the rows a sweep has written, to put back when a later row fails. Most
// old names are still in the row as its intake or disk name; only the others are copied aside,
// one after another, so a sweep over a million rows keeps one byte a row, and eight more and the
// name's bytes for a row whose old name is its own. The copies go into deques, which grow a
// block at a time: a string or vector that doubles would hold up to three times the names' bytes
// at the moment it grows, and a second sweep over a million edited names copies them all.
class NewNameUndo {
 public:
  explicit NewNameUndo(FileList& list) : list_(list), from_(list.RowCount(), kUnwritten) {}

  // Notes the row's new name before the sweep writes it.
  void Keep(int row) {
    const std::string_view name = list_.Cells(NewNameColumn, row);
    if (name == list_.Cells(IntakeNameColumn, row)) {
      from_[row] = kFromIntake;
    } else if (name == list_.Cells(DiskNameColumn, row)) {
      from_[row] = kFromDisk;
    } else {
      from_[row] = kFromCopy;
      copied_.push_back({row, static_cast<std::uint32_t>(name.size())});
      copiedNames_.insert(copiedNames_.end(), name.begin(), name.end());
    }
  }

  // Gives every row noted its old new name back.
  void Restore() {
    for (int row = 1; row < list_.RowCount(); ++row) {
      if (from_[row] == kFromIntake)
        list_.SetCells(NewNameColumn, row, list_.Cells(IntakeNameColumn, row));
      if (from_[row] == kFromDisk)
        list_.SetCells(NewNameColumn, row, list_.Cells(DiskNameColumn, row));
    }
    auto start = copiedNames_.begin();
    for (const Copied& copied : copied_) {
      const auto end = start + copied.bytes;
      list_.SetCells(NewNameColumn, copied.row, std::string(start, end));
      start = end;
    }
  }

 private:
  enum From : std::uint8_t { kUnwritten, kFromIntake, kFromDisk, kFromCopy };
  FileList& list_;
  struct Copied {
    int row;
    std::uint32_t bytes;  // a name has at most kMaxNameBytes
  };
  std::vector<From> from_;
  std::deque<Copied> copied_;
  std::deque<char> copiedNames_;
};

// Writes every in-use row's new name as soon as it is worked out; when a row throws (a name past
// kMaxNameBytes), the rows written before it get their old names back and the error goes on, so
// the list is as it was. newName(row) returns the name to write, or nothing to leave the row
// unwritten (a view that stays good until the next row); writing a row changes no other row's
// in-use state.
template <class NewName>
void SweepAllOrNothing(FileList& list, NewName&& newName) {
  NewNameUndo undo(list);
  try {
    list.Sweep([&](int row) {
      if (const std::optional<std::string_view> name = newName(row)) {
        undo.Keep(row);
        list.SetCells(NewNameColumn, row, *name);
      }
    });
  } catch (...) {
    undo.Restore();
    throw;
  }
}

}  // namespace

void RunOperation(FileList& list, const Operation& operation, std::span<const std::string> operands,
                  const SettingValues& settings) {
  Renamer rename = operation.start(operands, settings);
  std::string name;  // one buffer for every row, so that a row costs no allocation
  const auto newName = [&](int row) -> std::optional<std::string_view> {
    switch (rename(list.Cells(NewNameColumn, row), name)) {
      case RowChange::Kept:
        return std::nullopt;
      case RowChange::Listed:
        return list.Cells(IntakeNameColumn, row);
      case RowChange::Written:
        break;
    }
    return name;
  };
  if (operation.grows) return SweepAllOrNothing(list, newName);
  list.Sweep([&](int row) {
    if (const std::optional<std::string_view> written = newName(row))
      list.SetCells(NewNameColumn, row, *written);
  });
}

}  // namespace varnel
