#include "Sweeps.h"

#include <cstdint>
#include <utility>

namespace varnel {

void DeleteMatchedSweep(FileList& list, std::string_view pattern, CodePage cp) {
  list.Sweep([&](int row) {
    std::string name = list.Cells(NewNameColumn, row);
    if (DeleteMatched(pattern, name, cp)) list.SetCells(NewNameColumn, row, std::move(name));
  });
}

void ReplaceMatchedSweep(FileList& list, std::string_view pattern, std::string_view replacement,
                         CodePage cp) {
  list.Sweep([&](int row) {
    std::string out;
    if (ReplaceMatched(pattern, list.Cells(NewNameColumn, row), out, replacement, cp))
      list.SetCells(NewNameColumn, row, std::move(out));
  });
}

void InsertSweep(FileList& list, Placement where, const InsertSettings& settings, CodePage cp) {
  list.Sweep([&](int row) {
    const std::string text = settings.text();
    const bool anchorAtDot = settings.anchorAtDot();
    list.SetCells(NewNameColumn, row,
                  InsertAt(list.Cells(NewNameColumn, row), text, where, anchorAtDot, cp));
  });
}

void NumberSweep(FileList& list, Placement where, const NumberSettings& settings, CodePage cp) {
  // Counting in unsigned arithmetic makes 2147483647 + 1 wrap to -2147483648 as it should.
  auto counter = static_cast<std::uint32_t>(StrToInt(settings.startValue()));
  const std::string digitPattern = settings.digitPattern();
  list.Sweep([&](int row) {
    std::string block = settings.prefix();
    block += NumberText(static_cast<std::int32_t>(counter), digitPattern);
    block += settings.suffix();
    const bool anchorAtDot = settings.anchorAtDot();
    list.SetCells(NewNameColumn, row,
                  InsertAt(list.Cells(NewNameColumn, row), block, where, anchorAtDot, cp));
    ++counter;
  });
}

void DeleteDigitsSweep(FileList& list) {
  list.Sweep([&](int row) {
    list.SetCells(NewNameColumn, row, DeleteDigits(list.Cells(NewNameColumn, row)));
  });
}

}  // namespace varnel
