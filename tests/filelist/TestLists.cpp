// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestLists.h"

#include <cassert>
#include <stdexcept>

#include "filelist/Sweeps.h"

namespace varnel::test {
namespace {

// Built with += because GCC 12 misreads Tagged('d', row) under -O3 (-Wrestrict).
std::string Tagged(char tag, int row) {
  std::string text(1, tag);
  text += std::to_string(row);
  return text;
}

}  // namespace

PathRules WindowsRules() { return PathRules{"\\:", CodePage::Cp949, false}; }

FileList ListWithNames(const std::vector<std::string>& names) {
  FileList list(WindowsRules());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Every file goes in under one placeholder name, which is in use, so the first add fills the
    // empty row 1 and each later one appends; row numbers run 1, 2, 3 and so on.
    const int row = list.AddFile("C:\\f\\placeholder");
    list.SetCells(DiskNameColumn, row, Tagged('d', row));
    list.SetCells(IntakeNameColumn, row, Tagged('i', row));
  }
  // Names are written only after all adds, because an empty or tab-first name frees its row and
  // would let the next AddFile reuse it instead of appending.
  for (std::size_t i = 0; i < names.size(); ++i)
    list.SetCells(NewNameColumn, static_cast<int>(i) + 1, names[i]);
  return list;
}

std::vector<std::string> ColumnOf(const FileList& list, int column) {
  std::vector<std::string> cells;
  // Row 0 is the header and is skipped, so index i holds data row i + 1.
  for (int row = 1; row < list.RowCount(); ++row) cells.emplace_back(list.Cells(column, row));
  return cells;
}

std::vector<std::string> NewNames(const FileList& list) { return ColumnOf(list, NewNameColumn); }

SettingValues With(std::initializer_list<std::pair<Setting, std::string>> values) {
  SettingValues settings;
  for (const auto& [setting, value] : values) settings.Set(setting, value);
  return settings;
}

void RunStep(FileList& list, std::string_view word, const std::vector<std::string>& operands,
             const SettingValues& settings) {
  for (const Operation* operation : Operations()) {
    if (operation->word != word) continue;
    assert(static_cast<int>(operands.size()) == operation->operandCount);
    // The first operation whose word matches runs; a word that none has falls through to the throw
    // below.
    return RunOperation(list, *operation, operands, settings);
  }
  throw std::invalid_argument("no operation " + std::string(word));
}

}  // namespace varnel::test
