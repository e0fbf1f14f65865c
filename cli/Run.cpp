// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Run.h"

#include <optional>
#include <string_view>

#include "rename/Apply.h"
#include "rename/Check.h"
#include "cli/CommandLine.h"
#include "rename/EarlyCheck.h"
#include "cli/ExitStatus.h"
#include "filelist/FileList.h"
#include "cli/HelpText.h"
#include "rename/Journal.h"
#include "rename/JournalHistory.h"
#include "cli/JournalList.h"
#include "cli/OptionsAfterPaths.h"
#include "cli/PathInput.h"
#include "cli/Report.h"
#include "ops/NameOps.h"
#include "cli/TerminalText.h"
#include "rename/Undo.h"

namespace varnel {
namespace {

// Adds a row for each path as it comes, and reports the paths that name nothing to rename.
class Intake {
 public:
  Intake(FileList& list, std::ostream& err) : list_(list), err_(err) {}
  void Add(std::string_view path) {
    if (const std::optional<std::string_view> rowPath = RowPath(path)) {
      list_.AddGivenPath(*rowPath);
      return;
    }
    err_ << "varnel-cli: " << Quoted(path) << ": names no file of its own to rename; skipped\n";
    ++skipped_;
  }
  int Skipped() const { return skipped_; }

 private:
  FileList& list_;
  std::ostream& err_;
  int skipped_ = 0;
};

// Lists every path in the order asked for. Standard input in the given order is added path by
// path as it is read, so that a million paths are never held twice.
void ListPaths(const Invocation& invocation, std::istream& in, Intake& intake) {
  if (!invocation.pathsFromStdin) {
    std::vector<std::string_view> paths(invocation.paths.begin(), invocation.paths.end());
    SortPaths(paths, invocation.order);
    for (const std::string_view path : paths) intake.Add(path);
    return;
  }
  const char terminator = invocation.nulSeparatedInput ? '\0' : '\n';
  if (invocation.order == RowOrder::Given) {
    ReadPaths(in, terminator, [&](std::string_view path) { intake.Add(path); });
    return;
  }
  // An order needs every path first; each lets its memory go to the rows once it has its own.
  std::vector<std::string> paths;
  ReadPaths(in, terminator, [&](std::string_view path) { paths.emplace_back(path); });
  SortPaths(paths, invocation.order);
  for (std::string& path : paths) {
    intake.Add(path);
    std::string().swap(path);
  }
}

ReportFormat FormatOf(const Invocation& invocation) {
  return invocation.nulSeparatedOutput ? ReportFormat::NulSeparated
         : ColourWanted()              ? ReportFormat::HumanInColour
                                       : ReportFormat::Human;
}

// Renames every in-use row of list, journaled unless --no-journal, and reports the outcome.
ExitStatus ApplyAndReport(const Invocation& invocation, FileList& list, std::ostream& out,
                          std::ostream& err, ApplySettings settings = {}) {
  settings.journal = invocation.journal;
  const ApplyOutcome outcome = ApplyNewNames(list, settings);
  if (!outcome.journalError.empty()) {
    err << "varnel-cli: " << EscapedMessage(outcome.journalError)
        << "\nvarnel-cli: Nothing was renamed; --no-journal applies without a journal.\n";
    return kExitUsage;
  }
  WriteApplyOutcome(list, ReasonsOf(outcome.failures, list), outcome.formerFolders,
                    FormatOf(invocation), out, err);
  return outcome.failures.empty() ? kExitSuccess : kExitRenameFailed;
}

int Undo(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  UndoBatch undo;
  try {
    const std::string journal =
        invocation.paths.empty() ? NewestToUndo(DefaultJournalFolder()) : invocation.paths.front();
    undo = UndoOf(journal);
  } catch (const JournalError& error) {
    err << "varnel-cli: " << EscapedMessage(error.what()) << "\n";
    return kExitUsage;
  }
  return ApplyAndReport(invocation, undo.list, out, err, undo.Settings());
}

int ListJournalsTo(std::ostream& out, std::ostream& err) {
  try {
    std::vector<JournalRecord> history = JournalHistory(DefaultJournalFolder());
    // The history reads headers only; a journal cut short or damaged behind its header is listed
    // as --undo would find it.
    for (JournalRecord& record : history) {
      if (!record.error.empty()) continue;
      try {
        ReadJournal(record.path);
      } catch (const JournalError& error) {
        record.error = error.what();
      }
    }
    WriteJournalList(history, out);
  } catch (const JournalError& error) {
    err << "varnel-cli: " << EscapedMessage(error.what()) << "\n";
    return kExitUsage;
  }
  return kExitSuccess;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  if (args.empty()) {
    err << "varnel-cli: usage: varnel-cli [OPTION | STEP]... [--] PATH...\n"
           "varnel-cli: the options come first; 'varnel-cli --help' explains them\n";
    return kExitUsage;
  }
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.usageError.empty()) {
    err << "varnel-cli: " << EscapedMessage(parsed.usageError) << '\n';
    return kExitUsage;
  }
  const Invocation& invocation = parsed.invocation;
  if (invocation.request == Invocation::Request::Help) {
    out << HelpText();
    return kExitSuccess;
  }
  if (invocation.request == Invocation::Request::Version) {
    out << "Varnel " VARNEL_VERSION "\n";
    return kExitSuccess;
  }

  if (invocation.undo) return Undo(invocation, out, err);
  if (invocation.listJournals) return ListJournalsTo(out, err);

  FileList list;
  Intake intake(list, err);
  try {
    ListPaths(invocation, in, intake);
  } catch (const std::ios_base::failure&) {
    err << "varnel-cli: --stdin: standard input could not be read\n";
    return kExitUsage;
  }
  HintAtOptionsAfterPaths(invocation.paths, err);
  // A preview lists the folders while the steps make the new names.
  std::optional<EarlyCheck> check;
  if (!invocation.apply) check.emplace(list);
  SettingValues settings;
  std::size_t step = 0;
  try {
    for (; step < invocation.actions.size(); ++step)
      RunAction(invocation.actions[step], list, settings);
  } catch (const ConversionError& error) {
    // Only the start value is ever converted.
    err << "varnel-cli: --start: " << EscapedMessage(error.what()) << ".\n";
    return kExitUsage;
  } catch (const NameTooLongError& error) {
    err << "varnel-cli: " << invocation.actionOptions[step] << ": " << EscapedMessage(error.what())
        << "; nothing was renamed.\n";
    return kExitUsage;
  }

  const ExitStatus listed = intake.Skipped() == 0 ? kExitSuccess : kExitPathSkipped;
  if (!invocation.apply) {
    const NameCheck outcome = check->Finish(list);
    WritePreview(list, ReasonsOf(outcome, list), FormatOf(invocation), out, err);
    return outcome.failing.empty() ? listed : kExitWouldFail;
  }
  const ExitStatus applied = ApplyAndReport(invocation, list, out, err);
  return applied == kExitSuccess ? listed : applied;
}

}  // namespace varnel
