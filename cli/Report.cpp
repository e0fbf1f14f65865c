#include "Report.h"

#include <string_view>

namespace varnel {
namespace {

void WriteRow(char mark, std::string_view oldName, std::string_view newName, std::ostream& out) {
  out << mark << ' ' << oldName << " -> " << newName << '\n';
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
  int inUse = 0, changing = 0;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row)) continue;
    const std::string& oldName = list.Cells(DiskNameColumn, row);
    const std::string& newName = list.Cells(NewNameColumn, row);
    const bool changes = oldName != newName;
    WriteRow(changes ? '*' : ' ', oldName, newName, out);
    ++inUse;
    changing += changes;
  }
  out << changing << " of " << inUse << " names change\n";
}

void WriteApplyOutcome(const FileList& list, const std::vector<std::string>& namesBefore,
                       ReportFormat format, std::ostream& out) {
  if (format == ReportFormat::NulSeparated) {
    for (int row = 1; row < list.RowCount(); ++row) {
      const std::string_view status =
          list.InUse(row) ? std::string_view(list.Cells(StatusColumn, row)) : std::string_view();
      out << status << '\t' << NewNameField(list, row) << '\0';
    }
    return;
  }
  int inUse = 0, renamed = 0, failed = 0;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (!list.InUse(row)) continue;
    const std::string& newName = list.Cells(NewNameColumn, row);
    const bool failure = !list.Cells(StatusColumn, row).empty();
    const bool changed = !failure && namesBefore[row] != newName;
    WriteRow(failure ? 'X' : changed ? '*' : ' ', namesBefore[row], newName, out);
    ++inUse;
    renamed += changed;
    failed += failure;
  }
  out << renamed << " of " << inUse << " renamed, " << failed << " failed (X)\n";
}

}  // namespace varnel
