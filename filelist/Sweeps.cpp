#include "Sweeps.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace varnel {

namespace {

// Works out every in-use row's new name before writing any, so that an operation that throws
// (a name past kMaxNameBytes) leaves the whole list as it was. newName(row) returns the name to
// write, or nothing to leave the row unwritten; writing a row changes no other row's in-use state.
template <class NewName>
void SweepAllOrNothing(FileList& list, NewName&& newName) {
  std::vector<std::pair<int, std::string>> writes;
  list.Sweep([&](int row) {
    if (std::optional<std::string> name = newName(row)) writes.emplace_back(row, std::move(*name));
  });
  for (auto& [row, name] : writes) list.SetCells(NewNameColumn, row, std::move(name));
}

}  // namespace

void DeleteMatchedSweep(FileList& list, std::string_view pattern, CodePage cp) {
  list.Sweep([&](int row) {
    std::string name = list.Cells(NewNameColumn, row);
    if (DeleteMatched(pattern, name, cp)) list.SetCells(NewNameColumn, row, std::move(name));
  });
}

void ReplaceMatchedSweep(FileList& list, std::string_view pattern, std::string_view replacement,
                         CodePage cp) {
  SweepAllOrNothing(list, [&](int row) -> std::optional<std::string> {
    std::string out;
    if (!ReplaceMatched(pattern, list.Cells(NewNameColumn, row), out, replacement, cp))
      return std::nullopt;
    return out;
  });
}

void InsertSweep(FileList& list, Placement where, const InsertSettings& settings, CodePage cp) {
  SweepAllOrNothing(list, [&](int row) {
    const std::string text = settings.text();
    const bool anchorAtDot = settings.anchorAtDot();
    return std::optional(InsertAt(list.Cells(NewNameColumn, row), text, where, anchorAtDot, cp));
  });
}

void NumberSweep(FileList& list, Placement where, const NumberSettings& settings, CodePage cp) {
  // Counting in unsigned arithmetic makes 2147483647 + 1 wrap to -2147483648 as it should.
  auto counter = static_cast<std::uint32_t>(StrToInt(settings.startValue()));
  const std::string digitPattern = settings.digitPattern();
  SweepAllOrNothing(list, [&](int row) {
    std::string block = settings.prefix();
    block += NumberText(static_cast<std::int32_t>(counter), digitPattern);
    block += settings.suffix();
    const bool anchorAtDot = settings.anchorAtDot();
    ++counter;
    return std::optional(InsertAt(list.Cells(NewNameColumn, row), block, where, anchorAtDot, cp));
  });
}

void DeleteDigitsSweep(FileList& list) {
  list.Sweep([&](int row) {
    list.SetCells(NewNameColumn, row, DeleteDigits(list.Cells(NewNameColumn, row)));
  });
}

}  // namespace varnel
