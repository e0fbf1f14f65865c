#include "Run.h"

#include "Apply.h"
#include "CommandLine.h"
#include "ExitStatus.h"
#include "FileList.h"
#include "HelpText.h"
#include "PathInput.h"
#include "Report.h"

namespace varnel {
namespace {

void ListPaths(const Invocation& invocation, std::istream& in, FileList& list) {
  if (!invocation.pathsFromStdin) {
    for (const std::string& path : invocation.paths) list.AddFile(path);
    return;
  }
  for (const std::string& path : ReadPaths(in, invocation.nulSeparatedInput ? '\0' : '\n'))
    list.AddFile(path);
}

std::vector<std::string> DiskNames(const FileList& list) {
  std::vector<std::string> names(list.RowCount());
  for (int row = 1; row < list.RowCount(); ++row) names[row] = list.Cells(DiskNameColumn, row);
  return names;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.usageError.empty()) {
    err << "varnel-cli: " << parsed.usageError << "\nTry 'varnel-cli --help'.\n";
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

  FileList list;
  ListPaths(invocation, in, list);
  PanelSettings settings;
  try {
    for (const Action& action : invocation.actions) RunAction(action, list, settings);
  } catch (const ConversionError& error) {
    err << error.what() << ".\n";
    return kExitUsage;
  } catch (const NameTooLongError& error) {
    err << "varnel-cli: " << error.what() << "; nothing was renamed.\n";
    return kExitUsage;
  }

  const ReportFormat format =
      invocation.nulSeparatedOutput ? ReportFormat::NulSeparated : ReportFormat::Human;
  if (!invocation.apply) {
    WritePreview(list, format, out);
    return kExitSuccess;
  }
  const std::vector<std::string> namesBefore = DiskNames(list);
  const int failures = ApplyNewNames(list);
  WriteApplyOutcome(list, namesBefore, format, out);
  return failures == 0 ? kExitSuccess : kExitRenameFailed;
}

}  // namespace varnel
