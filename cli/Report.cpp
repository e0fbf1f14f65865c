#include "Report.h"

#include <string_view>

#include "TerminalText.h"

namespace varnel {
namespace {

constexpr std::string_view kRed = "\033[31m", kGreen = "\033[32m", kPlain = "\033[0m";

// The path as it was given, so that rows from several folders tell apart: the row's folder and
// the name the file had.
std::string ShownPath(const FileList& list, int row, std::string_view name) {
  return ShownName(list.Cells(FolderColumn, row) + std::string(name));
}

// One line whatever the names hold (see TerminalText.h); in colour a failed row is red and a
// name that changes green.
void WriteRow(char mark, const std::string& oldPath, std::string_view newName, ReportFormat format,
              std::ostream& out) {
  const bool colour = format == ReportFormat::HumanInColour;
  if (colour && mark == 'X') out << kRed;
  out << mark << ' ' << oldPath << " -> ";
  if (colour && mark == '*') out << kGreen;
  out << ShownName(newName);
  if (colour && mark != ' ') out << kPlain;
  out << '\n';
}

// A free row that still stands for a file: its name emptied or begun with a control byte, so
// no step and no apply touches it. Shown, so that nobody expects that file renamed.
bool FreeWithFile(const FileList& list, int row) {
  return !list.InUse(row) && !list.Cells(DiskNameColumn, row).empty();
}

void WriteFreeRow(const std::string& path, std::ostream& out) {
  out << "- " << path << " (free row: left as it is)\n";
}

void WriteFreeCount(int freeWithFile, std::ostream& out) {
  if (freeWithFile == 1) out << "; 1 free row left as it is";
  if (freeWithFile > 1) out << "; " << freeWithFile << " free rows left as they are";
  out << '\n';
}

// A free row's fields are not worked on by any step, so a script sees them as empty.
std::string_view NewNameField(const FileList& list, int row) {
  return list.InUse(row) ? std::string_view(list.Cells(NewNameColumn, row)) : std::string_view();
}

}  // namespace

void WritePreview(const FileList& list, ReportFormat format, std::ostream& out) {
  if (format == ReportFormat::NulSeparated) {
    for (int row = 1; row < list.RowCount(); ++row) out << NewNameField(list, row) << '\0';
    return;
  }
  int inUse = 0, changing = 0, freeWithFile = 0;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (FreeWithFile(list, row)) {
      WriteFreeRow(ShownPath(list, row, list.Cells(DiskNameColumn, row)), out);
      ++freeWithFile;
    }
    if (!list.InUse(row)) continue;
    const std::string& oldName = list.Cells(DiskNameColumn, row);
    const std::string& newName = list.Cells(NewNameColumn, row);
    const bool changes = oldName != newName;
    WriteRow(changes ? '*' : ' ', ShownPath(list, row, oldName), newName, format, out);
    ++inUse;
    changing += changes;
  }
  out << changing << " of " << inUse << " names change";
  WriteFreeCount(freeWithFile, out);
}

void WriteApplyOutcome(const FileList& list, ReportFormat format, std::ostream& out) {
  if (format == ReportFormat::NulSeparated) {
    for (int row = 1; row < list.RowCount(); ++row) {
      const std::string_view status =
          list.InUse(row) ? std::string_view(list.Cells(StatusColumn, row)) : std::string_view();
      out << status << '\t' << NewNameField(list, row) << '\0';
    }
    return;
  }
  int inUse = 0, renamed = 0, failed = 0, freeWithFile = 0;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (FreeWithFile(list, row)) {
      WriteFreeRow(ShownPath(list, row, list.Cells(DiskNameColumn, row)), out);
      ++freeWithFile;
    }
    if (!list.InUse(row)) continue;
    const std::string& newName = list.Cells(NewNameColumn, row);
    const bool failure = !list.Cells(StatusColumn, row).empty();
    const std::string& oldName = list.Cells(IntakeNameColumn, row);
    const bool changed = !failure && oldName != newName;
    WriteRow(failure ? 'X' : changed ? '*' : ' ', ShownPath(list, row, oldName), newName, format,
             out);
    ++inUse;
    renamed += changed;
    failed += failure;
  }
  out << renamed << " of " << inUse << " renamed, " << failed << " failed (X)";
  WriteFreeCount(freeWithFile, out);
}

}  // namespace varnel
