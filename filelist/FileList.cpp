#include "FileList.h"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

#include "NameCompare.h"

namespace varnel {

FileList::FileList(PathRules rules) : rules_(rules) { Clear(); }

int FileList::RowCount() const { return static_cast<int>(rows_.size()); }

const std::string& FileList::Cells(int column, int row) const {
  assert(column >= 0 && column < kColumnCount && row >= 0 && row < RowCount());
  return rows_[row][column];
}

void FileList::SetCells(int column, int row, std::string text) {
  assert(column >= 0 && column < kColumnCount && row >= 0 && row < RowCount());
  rows_[row][column] = std::move(text);
  if (column == NewNameColumn && row >= 1) {
    if (InUse(row))
      freeRows_.erase(row);
    else
      freeRows_.insert(row);
  }
}

bool FileList::InUse(int row) const { return IsInUseName(Cells(NewNameColumn, row)); }

bool FileList::IsInUseName(std::string_view newName) {
  return !newName.empty() && static_cast<unsigned char>(newName.front()) >= 0x20;
}

int FileList::AddFile(std::string_view path) {
  // The lowest free row is the one a scan from row 1 would stop at.
  const int row = freeRows_.empty() ? RowCount() : *freeRows_.begin();
  if (row == RowCount()) AppendRow();
  const PathParts parts = SplitPath(path, rules_);
  SetCells(NewNameColumn, row, std::string(parts.name));
  SetCells(DiskNameColumn, row, std::string(parts.name));
  SetCells(FolderColumn, row, std::string(parts.folder));
  SetCells(IntakeNameColumn, row, std::string(parts.name));
  return row;
}

void FileList::Clear() {
  rows_.assign(2, Row{});
  freeRows_ = {1};
}

void FileList::Revert() {
  Sweep([this](int row) { SetCells(NewNameColumn, row, Cells(IntakeNameColumn, row)); });
}

void FileList::RemoveRow(int row) {
  assert(row >= 1 && row < RowCount());
  if (RowCount() == 2) {
    rows_[1] = Row{};
    freeRows_ = {1};
    return;
  }
  rows_.erase(rows_.begin() + row);
  freeRows_.erase(RowCount());
  ReindexFreeRows(row, RowCount() - 1);
}

void FileList::MoveRow(int from, int to) {
  assert(from >= 1 && from < RowCount() && to >= 1 && to < RowCount());
  const auto at = [this](int row) { return rows_.begin() + row; };
  if (from < to)
    std::rotate(at(from), at(from + 1), at(to + 1));
  else if (from > to)
    std::rotate(at(to), at(from), at(from + 1));
  ReindexFreeRows(std::min(from, to), std::max(from, to));
}

void FileList::SortRows(bool ascending) {
  const int dataRows = RowCount() - 1;
  std::vector<NameKey> keys;
  keys.reserve(dataRows);
  for (int row = 1; row < RowCount(); ++row) keys.push_back(MakeNameKey(Cells(NewNameColumn, row)));
  std::vector<int> order(dataRows);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = CompareKeys(keys[a], keys[b]);
    return ascending ? c < 0 : c > 0;
  });
  keys.clear();  // they point into the rows about to move

  std::vector<Row> sorted(rows_.size());
  sorted[0] = std::move(rows_[0]);
  for (int i = 0; i < dataRows; ++i) {
    Row& source = rows_[order[i] + 1];
    Row& target = sorted[i + 1];
    target[StatusColumn] = std::move(rows_[i + 1][StatusColumn]);
    for (int column = NewNameColumn; column < kColumnCount; ++column)
      target[column] = std::move(source[column]);
  }
  rows_ = std::move(sorted);
  ReindexFreeRows(1, RowCount() - 1);
}

void FileList::AppendRow() {
  // Not entered as free: AddFile writes its new name at once, which files it either way.
  rows_.emplace_back();
}

void FileList::ReindexFreeRows(int first, int last) {
  const auto next = freeRows_.erase(freeRows_.lower_bound(first), freeRows_.upper_bound(last));
  for (int row = first; row <= last; ++row)
    if (!InUse(row)) freeRows_.insert(next, row);
}

}  // namespace varnel
