// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/ListStep.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <variant>

#include "filelist/FileList.h"

namespace varnel {

namespace {

// How a names part tells a text. A name is most often the row's intake or disk name (before
// the first sweep, after a revert), or the list's text with one stretch different (a text put
// in front, at the end, or taken out).
enum TextForm : std::uint8_t { kWhole, kIntake, kDisk, kAround };

// Writes text as seen beside now, the text the list will hold in that cell meanwhile.
void PutCellText(ByteTape& tape, const FileList& list, int column, int row, std::string_view text,
                 std::string_view now) {
  if (column == NewNameColumn) {
    if (text == list.Cells(IntakeNameColumn, row)) return tape.PutByte(kIntake);
    if (text == list.Cells(DiskNameColumn, row)) return tape.PutByte(kDisk);
  }
  const std::size_t most = std::min(text.size(), now.size());
  std::size_t front = 0;
  while (front < most && text[front] == now[front]) ++front;
  std::size_t back = 0;
  while (back < most - front && text[text.size() - 1 - back] == now[now.size() - 1 - back]) ++back;
  // Two numbers cost at least two bytes: a shorter shared stretch is not worth them.
  if (front + back <= 2) {
    tape.PutByte(kWhole);
    return tape.PutText(text);
  }
  tape.PutByte(kAround);
  tape.PutNumber(front);
  tape.PutNumber(back);
  tape.PutText(text.substr(front, text.size() - front - back));
}

std::string TakeCellText(ByteTape::Reader& reader, const FileList& list, int row,
                         std::string_view now) {
  std::string text;
  switch (reader.Byte()) {
    case kIntake:
      text = list.Cells(IntakeNameColumn, row);
      break;
    case kDisk:
      text = list.Cells(DiskNameColumn, row);
      break;
    case kAround: {
      const std::size_t front = reader.Number(), back = reader.Number();
      text = now.substr(0, front);
      reader.TextInto(text);
      text += now.substr(now.size() - back);
      break;
    }
    default:
      reader.TextInto(text);
  }
  return text;
}

// The five texts of whole rows, one after another. A name the row shares with its new name, or
// its disk name, is a flag; so is a folder that the row before it on the tape had too, as the
// rows of one drop do.
enum RowFlags : std::uint8_t {
  kDiskIsNew = 1,
  kIntakeIsNew = 2,
  kIntakeIsDisk = 4,
  kFolderAsBefore = 8,
};

void PutRow(ByteTape& tape, const FileList& list, int row, std::string& lastFolder) {
  const std::string_view name = list.Cells(NewNameColumn, row);
  const std::string_view disk = list.Cells(DiskNameColumn, row);
  const std::string_view intake = list.Cells(IntakeNameColumn, row);
  const std::string_view folder = list.Cells(FolderColumn, row);
  std::uint8_t flags = 0;
  if (disk == name) flags |= kDiskIsNew;
  if (intake == name)
    flags |= kIntakeIsNew;
  else if (intake == disk)
    flags |= kIntakeIsDisk;
  if (folder == lastFolder) flags |= kFolderAsBefore;
  tape.PutByte(flags);
  tape.PutText(name);
  if (!(flags & kDiskIsNew)) tape.PutText(disk);
  if (!(flags & (kIntakeIsNew | kIntakeIsDisk))) tape.PutText(intake);
  if (!(flags & kFolderAsBefore)) {
    tape.PutText(folder);
    lastFolder = folder;
  }
  tape.PutText(list.Cells(StatusColumn, row));
}

void TakeRow(ByteTape::Reader& reader, FileList& list, int row, std::string& lastFolder) {
  const std::uint8_t flags = reader.Byte();
  std::string name, disk, intake, status;
  reader.TextInto(name);
  if (flags & kDiskIsNew)
    disk = name;
  else
    reader.TextInto(disk);
  if (flags & kIntakeIsNew)
    intake = name;
  else if (flags & kIntakeIsDisk)
    intake = disk;
  else
    reader.TextInto(intake);
  if (!(flags & kFolderAsBefore)) {
    lastFolder.clear();
    reader.TextInto(lastFolder);
  }
  reader.TextInto(status);
  list.SetCells(NewNameColumn, row, name);
  list.SetCells(DiskNameColumn, row, disk);
  list.SetCells(IntakeNameColumn, row, intake);
  list.SetCells(FolderColumn, row, lastFolder);
  list.SetCells(StatusColumn, row, status);
}

}  // namespace

namespace {

std::vector<int> Inverse(const std::vector<int>& order) {
  std::vector<int> inverse(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) inverse[order[i]] = static_cast<int>(i);
  return inverse;
}

}  // namespace

// Each part turns the list forward (redo) or back (undo) over its change.

// Cells of one column, rows ascending, each at most once: the order they are traded in does not
// matter, and a cell of the new-name column may be told by the row's disk or intake name,
// which the part does not change. Back and forward are the same trade.
struct ListStep::Names {
  int column;
  int lastRow;
  ByteTape tape;  // for each row: the step from the row before, and the text

  void Turn(FileList& list, bool) {
    ByteTape other;
    ByteTape::Reader reader(tape);
    int row = 0;
    while (!reader.Done()) {
      const std::uint64_t step = reader.Number();
      row += static_cast<int>(step);
      const std::string now(list.Cells(column, row));
      const std::string text = TakeCellText(reader, list, row, now);
      other.PutNumber(step);
      PutCellText(other, list, column, row, now, text);
      list.SetCells(column, row, text);
    }
    tape = std::move(other);
  }
};

// Whole rows, ascending, each at most once; traded like names.
struct ListStep::RowsRewritten {
  int lastRow;
  std::string lastFolder;  // of the last row noted
  ByteTape tape;           // for each row: the step from the row before, and its texts

  void Turn(FileList& list, bool) {
    ByteTape other;
    ByteTape::Reader reader(tape);
    std::string folder, otherFolder;
    int row = 0;
    while (!reader.Done()) {
      const std::uint64_t step = reader.Number();
      row += static_cast<int>(step);
      other.PutNumber(step);
      PutRow(other, list, row, otherFolder);
      TakeRow(reader, list, row, folder);
    }
    tape = std::move(other);
  }
};

// Rows first to first + count - 1, in the list on one side of the step and on the tape on the
// other.
struct ListStep::RowsOut {
  int first;
  int count;
  bool outAfter;  // whether the step took them out (a removal) or brought them in (an add)
  ByteTape tape;  // their texts while they are out

  void Turn(FileList& list, bool forward) {
    std::string lastFolder;
    if (forward == outAfter) {
      for (int row = first; row < first + count; ++row) PutRow(tape, list, row, lastFolder);
      for (int row = first + count - 1; row >= first; --row) list.RemoveRow(row);
      return;
    }
    ByteTape::Reader reader(tape);
    for (int row = first; row < first + count; ++row) {
      list.InsertRow(row);
      TakeRow(reader, list, row, lastFolder);
    }
    tape = ByteTape();
  }
};

struct ListStep::RowMoved {
  int from;
  int to;

  void Turn(FileList& list, bool forward) const {
    if (forward)
      list.MoveRow(from, to);
    else
      list.MoveRow(to, from);
  }
};

struct ListStep::RowsReordered {
  std::vector<int> order;

  void Turn(FileList& list, bool forward) const {
    list.ReorderRows(forward ? order : Inverse(order));
  }
};

// The list on the other side of the clear; both ways the lists trade places.
struct ListStep::Cleared {
  std::unique_ptr<FileList> other;

  void Turn(FileList& list, bool) { std::swap(list, *other); }
};

struct ListStep::Part
    : std::variant<Names, RowsRewritten, RowsOut, RowMoved, RowsReordered, Cleared> {
  using variant::variant;
  variant& Kind() { return *this; }
};

ListStep::ListStep() = default;
ListStep::ListStep(ListStep&&) noexcept = default;
ListStep& ListStep::operator=(ListStep&&) noexcept = default;
ListStep::~ListStep() = default;

void ListStep::NoteCell(const FileList& list, int column, int row, std::string_view text) {
  const std::string_view old = list.Cells(column, row);
  if (old == text) return;
  auto* names = parts_.empty() ? nullptr : std::get_if<Names>(&parts_.back());
  if (!names || names->column != column || names->lastRow >= row)
    names = &std::get<Names>(parts_.emplace_back(Names{column, 0, {}}));
  names->tape.PutNumber(row - names->lastRow);
  names->lastRow = row;
  PutCellText(names->tape, list, column, row, old, text);
}

void ListStep::NoteRowRewritten(const FileList& list, int row) {
  auto* rows = parts_.empty() ? nullptr : std::get_if<RowsRewritten>(&parts_.back());
  if (!rows || rows->lastRow >= row)
    rows = &std::get<RowsRewritten>(parts_.emplace_back(RowsRewritten{0, {}, {}}));
  rows->tape.PutNumber(row - rows->lastRow);
  rows->lastRow = row;
  PutRow(rows->tape, list, row, rows->lastFolder);
}

void ListStep::NoteRowRemoved(const FileList& list, int row) {
  RowsOut& out = std::get<RowsOut>(parts_.emplace_back(RowsOut{row, 1, true, {}}));
  std::string noFolder;
  PutRow(out.tape, list, row, noFolder);
}

void ListStep::NoteRowAdded(int row) {
  auto* rows = parts_.empty() ? nullptr : std::get_if<RowsOut>(&parts_.back());
  if (rows && !rows->outAfter && rows->first + rows->count == row)
    ++rows->count;
  else
    parts_.emplace_back(RowsOut{row, 1, false, {}});
}

void ListStep::NoteRowMoved(int from, int to) { parts_.emplace_back(RowMoved{from, to}); }

void ListStep::NoteRowsReordered(const std::vector<int>& order) {
  parts_.emplace_back(RowsReordered{order});
}

void ListStep::NoteCleared(std::unique_ptr<FileList> before) {
  parts_.emplace_back(Cleared{std::move(before)});
}

bool ListStep::Empty() const { return parts_.empty(); }

std::vector<int> ListStep::RowOrder(int rows, bool forward) const {
  // order[i]: the data row, before the turn, whose texts data row i + 1 holds so far.
  std::vector<int> order(static_cast<std::size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  const auto turn = [&order, forward](const Part& part) {
    if (const auto* moved = std::get_if<RowMoved>(&part)) {
      const int from = (forward ? moved->from : moved->to) - 1;
      const int to = (forward ? moved->to : moved->from) - 1;
      const auto at = [&order](int row) { return order.begin() + row; };
      if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
      else
        std::rotate(at(to), at(from), at(from + 1));
      return true;
    }
    if (const auto* reordered = std::get_if<RowsReordered>(&part)) {
      const std::vector<int> by = forward ? reordered->order : Inverse(reordered->order);
      std::vector<int> next(order.size());
      for (std::size_t i = 0; i < next.size(); ++i) next[i] = order[by[i]];
      order = std::move(next);
      return true;
    }
    return false;
  };
  const bool onlyOrder = forward ? std::all_of(parts_.begin(), parts_.end(), turn)
                                 : std::all_of(parts_.rbegin(), parts_.rend(), turn);
  return onlyOrder && !parts_.empty() ? order : std::vector<int>();
}

std::size_t ListStep::BytesHeld() const {
  std::size_t bytes = sizeof(*this) + parts_.capacity() * sizeof(Part);
  for (const Part& part : parts_) {
    if (const auto* names = std::get_if<Names>(&part)) bytes += names->tape.Size();
    if (const auto* rows = std::get_if<RowsRewritten>(&part)) bytes += rows->tape.Size();
    if (const auto* out = std::get_if<RowsOut>(&part)) bytes += out->tape.Size();
    if (const auto* order = std::get_if<RowsReordered>(&part))
      bytes += order->order.capacity() * sizeof(int);
    if (const auto* cleared = std::get_if<Cleared>(&part))
      bytes += cleared->other->NameBytesHeld() + cleared->other->RowCount() * sizeof(StoredRow);
  }
  return bytes;
}

void ListStep::Undo(FileList& list) {
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part)
    std::visit([&list](auto& change) { change.Turn(list, false); }, part->Kind());
}

void ListStep::Redo(FileList& list) {
  for (Part& part : parts_)
    std::visit([&list](auto& change) { change.Turn(list, true); }, part.Kind());
}

}  // namespace varnel
