// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FileList.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "filelist/ListChanges.h"
#include "filelist/NameCompare.h"
#include "filelist/PathClean.h"

namespace varnel {
namespace {

StoredRow::Name NameOf(int column) {
  switch (column) {
    case NewNameColumn:
      return StoredRow::New;
    case DiskNameColumn:
      return StoredRow::Disk;
    default:
      return StoredRow::Intake;
  }
}

}  // namespace

FileList::FileList(PathRules rules) : rules_(rules) { Clear(); }

FileList::FileList(const FileList& other)
    : rules_(other.rules_),
      folders_(other.folders_),
      statuses_(other.statuses_),
      freeRows_(other.freeRows_) {
  for (const StoredRow& row : other.rows_) rows_.push_back(row.CopyInto(names_));
}

FileList& FileList::operator=(const FileList& other) {
  if (this != &other) *this = FileList(other);
  return *this;
}

int FileList::RowCount() const { return static_cast<int>(rows_.size()); }

std::string_view FileList::Cells(int column, int row) const {
  assert(column >= 0 && column < kColumnCount && row >= 0 && row < RowCount());
  const StoredRow& stored = rows_[row];
  if (column == StatusColumn) return statuses_.Text(stored.Status());
  if (column == FolderColumn) return folders_.Text(stored.Folder());
  return stored.NameText(NameOf(column));
}

void FileList::SetCells(int column, int row, std::string_view text) {
  assert(column >= 0 && column < kColumnCount && row >= 0 && row < RowCount());
  if (step_) step_->NoteCell(*this, column, row, text);
  StoredRow& stored = rows_[row];
  if (column == StatusColumn) {
    stored.SetStatus(statuses_.Intern(text));
  } else if (column == FolderColumn) {
    stored.SetFolder(folders_.Intern(text));
  } else {
    stored.SetName(NameOf(column), text, names_);
    if (column == NewNameColumn && row >= 1) freeRows_.Set(row, !InUse(row));
  }
}

void FileList::SetDiskNameToNewName(int row) {
  assert(row >= 1 && row < RowCount());
  if (step_) step_->NoteCell(*this, DiskNameColumn, row, Cells(NewNameColumn, row));
  rows_[row].CopyName(StoredRow::Disk, StoredRow::New, names_);
}

int FileList::AddGivenPath(std::string_view path) {
  const std::optional<std::string> cleaned = CleanPath(path, rules_);
  return AddFile(cleaned ? std::string_view(*cleaned) : path);
}

int FileList::AddFile(std::string_view path) {
  // The lowest free row is the one a scan from row 1 would stop at.
  const int free = freeRows_.First();
  const int row = free < 0 ? RowCount() : free;
  const bool append = row == RowCount();
  if (append)
    AppendRow();
  else if (step_)
    step_->NoteRowRewritten(*this, row);
  const PathParts parts = SplitPath(path, rules_);
  StoredRow& target = rows_[row];
  target.SetAllNames(parts.name, names_);
  target.SetFolder(folders_.Intern(parts.folder));
  freeRows_.Set(row, !IsInUseName(parts.name));
  if (append && step_) step_->NoteRowAdded(row);
  return row;
}

void FileList::Clear() {
  if (step_) {
    // The step takes the rows as they are, without a copy; the list goes on with fresh storage.
    ListChanges* const step = step_;
    auto before = std::make_unique<FileList>(std::exchange(*this, FileList(rules_)));
    before->step_ = nullptr;
    step_ = step;
    step->NoteCleared(std::move(before));
    return;
  }
  // A new deque and store, so that the memory of a million rows goes back at once.
  rows_ = std::deque<StoredRow>(2);
  names_.Clear();
  folders_.Clear();
  statuses_.Clear();
  freeRows_.Reset(2);
  freeRows_.Set(1, true);
}

void FileList::Revert() {
  Sweep([this](int row) {
    if (step_) step_->NoteCell(*this, NewNameColumn, row, Cells(IntakeNameColumn, row));
    rows_[row].CopyName(StoredRow::New, StoredRow::Intake, names_);
    freeRows_.Set(row, !InUse(row));
  });
}

void FileList::RemoveRow(int row) {
  assert(row >= 1 && row < RowCount());
  if (step_) {
    if (RowCount() == 2)
      step_->NoteRowRewritten(*this, row);
    else
      step_->NoteRowRemoved(*this, row);
  }
  rows_[row].ReleaseNames(names_);
  if (RowCount() == 2) {
    rows_[1] = StoredRow();
    freeRows_.Set(1, true);
    return;
  }
  rows_.erase(rows_.begin() + row);
  freeRows_.DropLast();
  ReindexFreeRows(row, RowCount() - 1);
}

void FileList::RemoveRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  assert(std::is_sorted(rows.begin(), rows.end()) && rows.front() >= 1 && rows.back() < RowCount());
  if (static_cast<int>(rows.size()) >= RowCount() - 1) {
    for (int row = RowCount() - 1; row >= 1; --row) RemoveRow(row);
    return;
  }
  // Noted from the bottom up, so that each row number is still the one it had before.
  if (step_)
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) step_->NoteRowRemoved(*this, *row);
  // Each row that stays moves up once, over all the removed rows above it.
  int kept = rows.front();
  std::size_t next = 0;
  for (int row = rows.front(); row < RowCount(); ++row) {
    if (next < rows.size() && rows[next] == row) {
      rows_[row].ReleaseNames(names_);
      ++next;
      continue;
    }
    std::swap(rows_[kept++], rows_[row]);
  }
  rows_.erase(rows_.begin() + kept, rows_.end());
  for (std::size_t i = 0; i < rows.size(); ++i) freeRows_.DropLast();
  ReindexFreeRows(rows.front(), RowCount() - 1);
}

void FileList::MoveRow(int from, int to) {
  assert(from >= 1 && from < RowCount() && to >= 1 && to < RowCount());
  if (step_ && from != to) step_->NoteRowMoved(from, to);
  const auto at = [this](int row) { return rows_.begin() + row; };
  if (from < to)
    std::rotate(at(from), at(from + 1), at(to + 1));
  else if (from > to)
    std::rotate(at(to), at(from), at(from + 1));
  ReindexFreeRows(std::min(from, to), std::max(from, to));
}

void FileList::SortRows(bool ascending, std::vector<int>* formerRows) {
  const int dataRows = RowCount() - 1;
  std::vector<NameKey> keys;
  keys.reserve(dataRows);
  std::vector<bool> inUse(dataRows);
  // After a sort the names lie in the store in another order than the rows: each is asked
  // for a few rows ahead, so that its bytes are on their way when they are needed.
  constexpr int kAhead = 8;
  for (int row = 1; row < RowCount(); ++row) {
    if (row + kAhead < RowCount())
      __builtin_prefetch(rows_[row + kAhead].NameText(StoredRow::New).data());
    const std::string_view name = rows_[row].NameText(StoredRow::New);
    keys.push_back(MakeNameKey(name));
    inUse[row - 1] = IsInUseName(name);
  }
  std::vector<int> order(dataRows);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    int c = CompareKeys(keys[a], keys[b]);
    if (c == 0) c = CompareNameBytes(Cells(NewNameColumn, a + 1), Cells(NewNameColumn, b + 1));
    return ascending ? c < 0 : c > 0;
  });
  keys = {};
  // Whether a row is free travels with its name; asking the moved rows instead would read
  // every name again from wherever the sort has scattered it.
  for (int i = 0; i < dataRows; ++i) freeRows_.Set(i + 1, !inUse[order[i]]);
  if (formerRows) {
    formerRows->resize(dataRows);
    for (int i = 0; i < dataRows; ++i) (*formerRows)[i] = order[i] + 1;
  }
  if (step_) step_->NoteRowsReordered(order);
  PermuteRows(order);
}

void FileList::ReorderRows(std::vector<int> order) {
  const int dataRows = RowCount() - 1;
  assert(static_cast<int>(order.size()) == dataRows);
  if (step_) step_->NoteRowsReordered(order);
  // The free marks travel with the rows, as in a sort: asking the moved rows would read every
  // name from wherever the sort before had scattered it.
  std::vector<bool> free(dataRows);
  for (int i = 0; i < dataRows; ++i) free[i] = freeRows_.Free(i + 1);
  for (int i = 0; i < dataRows; ++i) freeRows_.Set(i + 1, free[order[i]]);
  PermuteRows(order);
}

void FileList::InsertRow(int row) {
  assert(row >= 1 && row <= RowCount());
  if (step_) step_->NoteRowAdded(row);
  rows_.emplace(rows_.begin() + row);
  freeRows_.Append();
  ReindexFreeRows(row, RowCount() - 1);
}

void FileList::PermuteRows(std::vector<int>& order) {
  const int dataRows = RowCount() - 1;
  // Data row i takes the texts of data row order[i], one cycle of the permutation at a time,
  // in place: a second copy of the rows would double the list's memory for the sort.
  for (int i = 0; i < dataRows; ++i) {
    int j = i;
    while (order[j] != i) {
      const int next = order[j];
      rows_[j + 1].SwapTextsWith(rows_[next + 1]);
      order[j] = j;
      j = next;
    }
    order[j] = j;
  }
}

void FileList::AppendRow() {
  rows_.emplace_back();
  freeRows_.Append();
}

void FileList::ReindexFreeRows(int first, int last) {
  for (int row = first; row <= last; ++row) freeRows_.Set(row, !InUse(row));
}

}  // namespace varnel
