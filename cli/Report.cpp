// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Report.h"

#include <string>
#include <string_view>

#include "cli/TerminalText.h"

namespace varnel {
namespace {

constexpr std::string_view kRed = "\033[31m", kGreen = "\033[32m", kPlain = "\033[0m";

// The report's text, gathered and written in large pieces: at a million rows a write per line
// costs more than making the line.
class ReportText {
 public:
  explicit ReportText(std::ostream& out) : out_(out) {}
  ReportText(const ReportText&) = delete;
  ReportText& operator=(const ReportText&) = delete;
  ~ReportText() { Flush(); }

  ReportText& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  ReportText& operator<<(char c) {
    text_ += c;
    return *this;
  }
  ReportText& operator<<(int number) { return *this << std::string_view(std::to_string(number)); }
  // Ends a line (or a field, given its end), and writes what is gathered once it is large.
  void End(char end = '\n') {
    text_ += end;
    if (text_.size() >= kWriteAt) Flush();
  }

 private:
  static constexpr std::size_t kWriteAt = 1 << 16;
  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

  std::ostream& out_;
  std::string text_;
};

// Appends the name as ShownName gives it.
void AppendShown(std::string_view name, ReportText& text) {
  if (NeedsQuotes(name))
    text << ShownName(name);
  else
    text << name;
}

// Whether the rows' folders need quotes, asked once for each run of rows of one folder: the
// folder is the same text at the same place for every row of it.
class FolderQuotes {
 public:
  bool Needed(std::string_view folder) {
    if (folder.data() != last_) {
      last_ = folder.data();
      needed_ = NeedsQuotes(folder);
    }
    return needed_;
  }

 private:
  const char* last_ = nullptr;
  bool needed_ = false;
};

// Appends the path as it was given, so that rows from several folders tell apart: the row's
// folder and the name the file had, shown as one. The folder ends in its separator, so no
// character spans the two, and when neither needs quotes the whole does not either.
void AppendShownPath(std::string_view folder, std::string_view name, FolderQuotes& quotes,
                     ReportText& text) {
  if (folder.empty())
    AppendShown(name, text);
  else if (!quotes.Needed(folder) && !NeedsQuotes(name))
    text << folder << name;
  else
    text << ShownName(std::string(folder).append(name));
}

std::string ShownPath(std::string_view folder, std::string_view name) {
  return ShownName(std::string(folder).append(name));
}

// One line whatever the names hold (see TerminalText.h); in colour a failed row is red and a
// name that changes green. A failing row ends with its reason.
void WriteRow(char mark, std::string_view folder, std::string_view oldName,
              std::string_view newName, std::string_view reason, ReportFormat format,
              FolderQuotes& quotes, ReportText& text) {
  const bool colour = format == ReportFormat::HumanInColour;
  const bool fails = mark == 'X' || mark == '!';
  if (colour && fails) text << kRed;
  text << mark << ' ';
  AppendShownPath(folder, oldName, quotes, text);
  text << " -> ";
  if (colour && mark == '*') text << kGreen;
  AppendShown(newName, text);
  if (fails) text << " (" << reason << ')';
  if (colour && mark != ' ') text << kPlain;
  text.End();
}

// The folder of a row as it was given, before an apply moved it with a folder that held it.
std::string_view GivenFolder(const FileList& list, int row, const FormerFolders& former) {
  return former.Of(row, list.Cells(FolderColumn, row));
}

// Beside the fields a script reads: one line per failing row on standard error.
void WriteReasonLines(const FileList& list, const ReasonsByRow& reasons, Column oldName,
                      const FormerFolders& former, std::string_view what, std::ostream& err) {
  for (int row = 1; row < list.RowCount(); ++row)
    if (const std::string_view reason = reasons.Of(row); !reason.empty())
      err << "varnel-cli: " << ShownPath(GivenFolder(list, row, former), list.Cells(oldName, row))
          << " -> " << ShownName(list.Cells(NewNameColumn, row)) << ": " << what << ": " << reason
          << '\n';
}

// A free row that still stands for a file: its name emptied or begun with a control byte, so
// no step and no apply touches it. Shown, so that nobody expects that file renamed.
bool FreeWithFile(const FileList& list, int row) {
  return !list.InUse(row) && !list.Cells(DiskNameColumn, row).empty();
}

void WriteFreeRow(const FileList& list, int row, ReportText& text) {
  text << "- " << ShownPath(list.Cells(FolderColumn, row), list.Cells(DiskNameColumn, row))
       << " (free row: left as it is)";
  text.End();
}

void WriteFreeCount(int freeWithFile, ReportText& text) {
  if (freeWithFile == 1) text << "; 1 free row left as it is";
  if (freeWithFile > 1) text << "; " << freeWithFile << " free rows left as they are";
  text.End();
}

// A free row's fields are not worked on by any step, so a script sees them as empty.
std::string_view NewNameField(const FileList& list, int row) {
  return list.InUse(row) ? list.Cells(NewNameColumn, row) : std::string_view();
}

// For a script: one field per data row, each ended by a NUL byte, a free row's empty; with
// withStatus the row's status and a TAB lead the new name. The reasons go to err.
void WriteFields(const FileList& list, const ReasonsByRow& reasons, Column oldName,
                 const FormerFolders& former, std::string_view what, bool withStatus,
                 std::ostream& out, std::ostream& err) {
  {
    ReportText text(out);
    for (int row = 1; row < list.RowCount(); ++row) {
      if (withStatus)
        text << (list.InUse(row) ? list.Cells(StatusColumn, row) : std::string_view()) << '\t';
      text << NewNameField(list, row);
      text.End('\0');
    }
  }
  WriteReasonLines(list, reasons, oldName, former, what, err);
}

struct RowCounts {
  int inUse = 0;
  int changing = 0;  // in-use rows whose new name differs from the old
  int starred = 0;   // marked "*"
  int failing = 0;   // marked "!" or "X"
  int freeWithFile = 0;
};

// For a person: a line for each free row that holds a file and for each row in use, marked by
// markOf(row, oldName, newName), each shown in the folder it was given in.
template <class MarkOf>
RowCounts WriteLines(const FileList& list, const ReasonsByRow& reasons, Column oldColumn,
                     const FormerFolders& former, ReportFormat format, ReportText& text,
                     const MarkOf& markOf) {
  RowCounts counts;
  FolderQuotes quotes;
  for (int row = 1; row < list.RowCount(); ++row) {
    if (FreeWithFile(list, row)) {
      WriteFreeRow(list, row, text);
      ++counts.freeWithFile;
    }
    if (!list.InUse(row)) continue;
    const std::string_view oldName = list.Cells(oldColumn, row);
    const std::string_view newName = list.Cells(NewNameColumn, row);
    const char mark = markOf(row, oldName, newName);
    WriteRow(mark, GivenFolder(list, row, former), oldName, newName, reasons.Of(row), format,
             quotes, text);
    ++counts.inUse;
    counts.changing += oldName != newName;
    counts.starred += mark == '*';
    counts.failing += mark == '!' || mark == 'X';
  }
  return counts;
}

}  // namespace

void WritePreview(const FileList& list, const ReasonsByRow& reasons, ReportFormat format,
                  std::ostream& out, std::ostream& err) {
  if (format == ReportFormat::NulSeparated)
    return WriteFields(list, reasons, DiskNameColumn, FormerFolders(), "would fail", false, out,
                       err);
  ReportText text(out);
  const RowCounts counts =
      WriteLines(list, reasons, DiskNameColumn, FormerFolders(), format, text,
                 [&reasons](int row, std::string_view oldName, std::string_view newName) {
                   return !reasons.Of(row).empty() ? '!' : oldName != newName ? '*' : ' ';
                 });
  text << counts.changing << " of " << counts.inUse << " names change";
  WriteFreeCount(counts.freeWithFile, text);
  if (counts.failing > 0) {
    text << counts.failing << (counts.failing == 1 ? " name" : " names") << " would fail";
    text.End();
  }
}

void WriteApplyOutcome(const FileList& list, const ReasonsByRow& reasons,
                       const FormerFolders& former, ReportFormat format, std::ostream& out,
                       std::ostream& err) {
  if (format == ReportFormat::NulSeparated)
    return WriteFields(list, reasons, IntakeNameColumn, former, "failed", true, out, err);
  ReportText text(out);
  int leftAtTemp = 0;
  const RowCounts counts =
      WriteLines(list, reasons, IntakeNameColumn, former, format, text,
                 [&list, &leftAtTemp](int row, std::string_view oldName, std::string_view newName) {
                   if (list.Cells(StatusColumn, row).empty()) return oldName != newName ? '*' : ' ';
                   // A failed row whose file is no longer at its old name was left at a temporary
                   // one.
                   leftAtTemp += list.Cells(DiskNameColumn, row) != oldName;
                   return 'X';
                 });
  text << counts.starred << " of " << counts.inUse << " renamed, " << counts.failing
       << " failed (X)";
  if (leftAtTemp > 0)
    text << ", " << leftAtTemp << (leftAtTemp == 1 ? " file" : " files")
         << " left at a temporary name";
  WriteFreeCount(counts.freeWithFile, text);
}

}  // namespace varnel
