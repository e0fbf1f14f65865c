#include "Report.h"

#include <string_view>

#include "TerminalText.h"

namespace varnel {
namespace {

constexpr std::string_view kRed = "\033[31m", kGreen = "\033[32m", kPlain = "\033[0m";

// Appends the name as ShownName gives it.
void AppendShown(std::string_view name, std::string& line) {
  if (NeedsQuotes(name))
    line += ShownName(name);
  else
    line += name;
}

// Appends the path as it was given, so that rows from several folders tell apart: the row's
// folder and the name the file had, shown as one. The folder ends in its separator, so no
// character spans the two, and when neither needs quotes the whole does not either.
void AppendShownPath(const FileList& list, int row, std::string_view name, std::string& line) {
  const std::string& folder = list.Cells(FolderColumn, row);
  if (folder.empty()) {
    AppendShown(name, line);
  } else if (!NeedsQuotes(folder) && !NeedsQuotes(name)) {
    line += folder;
    line += name;
  } else {
    line += ShownName(folder + std::string(name));
  }
}

std::string ShownPath(const FileList& list, int row, std::string_view name) {
  std::string path;
  AppendShownPath(list, row, name, path);
  return path;
}

// One line whatever the names hold (see TerminalText.h); in colour a failed row is red and a
// name that changes green. A failing row ends with its reason. Built in line, whose memory
// serves every row, and written at once.
void WriteRow(char mark, const FileList& list, int row, std::string_view oldName,
              std::string_view newName, const std::string& reason, ReportFormat format,
              std::string& line, std::ostream& out) {
  const bool colour = format == ReportFormat::HumanInColour;
  const bool fails = mark == 'X' || mark == '!';
  line.clear();
  if (colour && fails) line += kRed;
  line += mark;
  line += ' ';
  AppendShownPath(list, row, oldName, line);
  line += " -> ";
  if (colour && mark == '*') line += kGreen;
  AppendShown(newName, line);
  if (fails) {
    line += " (";
    line += reason;
    line += ')';
  }
  if (colour && mark != ' ') line += kPlain;
  line += '\n';
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// Beside the fields a script reads: one line per failing row on standard error.
void WriteReasonLines(const FileList& list, const RowReasons& reasons, Column oldName,
                      std::string_view what, std::ostream& err) {
  for (int row = 1; row < list.RowCount(); ++row)
    if (!reasons[row].empty())
      err << "varnel-cli: " << ShownPath(list, row, list.Cells(oldName, row)) << " -> "
          << ShownName(list.Cells(NewNameColumn, row)) << ": " << what << ": " << reasons[row]
          << '\n';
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

void WritePreview(const FileList& list, const RowReasons& reasons, ReportFormat format,
                  std::ostream& out, std::ostream& err) {
  if (format == ReportFormat::NulSeparated) {
    for (int row = 1; row < list.RowCount(); ++row) out << NewNameField(list, row) << '\0';
    WriteReasonLines(list, reasons, DiskNameColumn, "would fail", err);
    return;
  }
  int inUse = 0, changing = 0, failing = 0, freeWithFile = 0;
  std::string line;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (FreeWithFile(list, row)) {
      WriteFreeRow(ShownPath(list, row, list.Cells(DiskNameColumn, row)), out);
      ++freeWithFile;
    }
    if (!list.InUse(row)) continue;
    const std::string& oldName = list.Cells(DiskNameColumn, row);
    const std::string& newName = list.Cells(NewNameColumn, row);
    const bool changes = oldName != newName;
    const bool fails = !reasons[row].empty();
    WriteRow(fails ? '!' : changes ? '*' : ' ', list, row, oldName, newName, reasons[row], format,
             line, out);
    ++inUse;
    changing += changes;
    failing += fails;
  }
  out << changing << " of " << inUse << " names change";
  WriteFreeCount(freeWithFile, out);
  if (failing > 0) out << failing << (failing == 1 ? " name" : " names") << " would fail\n";
}

void WriteApplyOutcome(const FileList& list, const RowReasons& reasons, ReportFormat format,
                       std::ostream& out, std::ostream& err) {
  if (format == ReportFormat::NulSeparated) {
    for (int row = 1; row < list.RowCount(); ++row) {
      const std::string_view status =
          list.InUse(row) ? std::string_view(list.Cells(StatusColumn, row)) : std::string_view();
      out << status << '\t' << NewNameField(list, row) << '\0';
    }
    WriteReasonLines(list, reasons, IntakeNameColumn, "failed", err);
    return;
  }
  int inUse = 0, renamed = 0, failed = 0, freeWithFile = 0;
  std::string line;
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
    WriteRow(failure ? 'X' : changed ? '*' : ' ', list, row, oldName, newName, reasons[row],
             format, line, out);
    ++inUse;
    renamed += changed;
    failed += failure;
  }
  out << renamed << " of " << inUse << " renamed, " << failed << " failed (X)";
  WriteFreeCount(freeWithFile, out);
}

}  // namespace varnel
