// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file list: a header row and data rows of five byte-string fields each.
// Rows are numbered from 0 (the header, never read or written by an operation); there are
// always at least two rows. Row and column numbers out of range are a programming error
// (checked with assert); no operation of this class fails otherwise.
//
// A view from Cells stays good while other fields are written, and while the list is moved. It
// is no longer the field's once that field is written, or rows are added, removed, moved or
// sorted, or the list is cleared (see StoredRow, which keeps a row's alike names in one place).
// A copy of the list holds its names in storage of its own.
//
// While a pin of the names is held (PinNames), the bytes of every name in use when it was taken
// stay as they were, whatever is written, removed, sorted, cleared or assigned meanwhile, and
// even after the list ends: another thread may read them through views taken then, until the pin
// is let go on the list's thread. Meanwhile the list writes names into fresh space only, and the
// space it gives back comes back into use once the last pin goes.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/FreeRows.h"
#include "filelist/PathSplit.h"
#include "filelist/StoredRow.h"
#include "filelist/TextPool.h"

namespace varnel {

class ListChanges;

enum Column : int {
  StatusColumn = 0,      // "X" after a failed apply
  NewNameColumn = 1,     // the name the file is to get; the only field the user sees and edits
  DiskNameColumn = 2,    // the file's name in its folder as far as we know
  FolderColumn = 3,      // the folder, ending with its separator
  IntakeNameColumn = 4,  // the name when the file was added
};
inline constexpr int kColumnCount = 5;

class FileList {
 public:
  explicit FileList(PathRules rules = {});
  FileList(const FileList& other);
  FileList& operator=(const FileList& other);
  FileList(FileList&&) = default;
  FileList& operator=(FileList&&) = default;

  // Number of rows, header row included (2 or more).
  int RowCount() const;
  // The field at (column, row); the empty text if never written.
  std::string_view Cells(int column, int row) const;
  // Replaces the field at (column, row); the text may be a view of another field of the list.
  void SetCells(int column, int row, std::string_view text);
  // The row's file has its new name now: the disk name becomes the new name, sharing its bytes.
  void SetDiskNameToNewName(int row);
  // Whether a data row is in use: its new name is not empty and starts with a byte >= 0x20.
  // Inline: every sweep and report asks it of every row.
  bool InUse(int row) const { return IsInUseName(rows_[row].NameText(StoredRow::New)); }
  // The in-use test on a new name alone.
  static bool IsInUseName(std::string_view newName) {
    return !newName.empty() && static_cast<unsigned char>(newName.front()) >= 0x20;
  }

  // Runs work(row) on every in-use row in ascending order, reading RowCount afresh each time.
  template <class Work>
  void Sweep(Work&& work) {
    for (int row = 1; row < RowCount(); ++row)
      if (InUse(row)) work(row);
  }

  // Writes the path's name and folder into the first free row, appending one when none is free.
  // Returns the row written.
  int AddFile(std::string_view path);
  // The same for a path as a person or a program gave it, made clean first (CleanPath): one
  // file, one spelling, so that "./a" and "a" are one path, which the check finds twice, and
  // "photos/" is the folder photos.
  int AddGivenPath(std::string_view path);
  // Empties every field and goes back to one empty data row. While changes are noted, the rows
  // go to the step as they were, storage and all, instead of back to the system.
  void Clear();
  // Bytes the list holds for its names, in use or free; memory measurements ask it.
  std::size_t NameBytesHeld() const { return names_.BytesHeld(); }
  // Keeps the bytes of every name in use now as they are until the pin is let go.
  NamePin PinNames() { return names_.Pin(); }
  // Whether a pin holds bytes of the list's names (not after Clear), so that names are written
  // into fresh space.
  bool NamesPinned() const { return names_.Pinned(); }
  // Sets every in-use row's new name back to its intake name.
  void Revert();

  // Removes a data row with its five fields; the only data row is emptied and kept instead.
  void RemoveRow(int row);
  // Removes these data rows (ascending, each once) in one pass; when they are all the rows, the
  // first is emptied and kept instead.
  void RemoveRows(const std::vector<int>& rows);
  // Takes the whole row at from (status included) out and puts it at position to; the rows
  // in between shift by one.
  void MoveRow(int from, int to);
  // Orders every data row, free ones included, by CompareNames on the new name. Columns 1 to 4
  // travel together; the status column stays at its row numbers. Equal names may swap. With
  // formerRows: (*formerRows)[i] is the row whose texts data row i + 1 holds now.
  void SortRows(bool ascending, std::vector<int>* formerRows = nullptr);
  // Data row i + 1 takes columns 1 to 4 of data row order[i] + 1, as a sort does; order holds
  // every data row once.
  void ReorderRows(std::vector<int> order);
  // Puts an empty row at position row (up to RowCount); the rows from there on move down one.
  void InsertRow(int row);

  // While a step is given, every change of the list is noted in it before it is made, so that
  // the step can undo it (ListHistory); null stops the noting. A copy of the list notes nothing.
  void NoteChangesIn(ListChanges* step) { step_ = step; }

 private:
  // Adds a row of five empty fields; the caller then writes its new name, which files it as
  // free or in use.
  void AppendRow();
  // Recomputes which of the data rows first to last (inclusive) are free.
  void ReindexFreeRows(int first, int last);
  // Moves the rows as ReorderRows says, one cycle of the permutation at a time; order is used up.
  void PermuteRows(std::vector<int>& order);

  PathRules rules_;
  NameStore names_;             // the bytes of every row's names
  std::deque<StoredRow> rows_;  // a deque grows without a second copy of a million rows
  TextPool folders_;
  TextPool statuses_;
  FreeRows freeRows_;  // data rows not in use, kept true on every write of a new name
  ListChanges* step_ = nullptr;
};

}  // namespace varnel
