// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command line: paths become rows as a drop would add them, bytes kept; --help and
// --version print without opening a window.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "app/WindowCommandLine.h"
#include "window_test_support.h"

#ifdef _WIN32
// Last, as its macros would rename what the headers above declare.
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <winver.h>
#endif

using namespace varnel;
using Request = WindowCommandLine::Request;

// Registers Request as a metatype so parse_data can use it as a QTest data column and QFETCH can
// read it back.
Q_DECLARE_METATYPE(WindowCommandLine::Request)

namespace {

// Copies each parsed path byte for byte into a QByteArray, so bytes that are no UTF-8 reach
// QCOMPARE unchanged and a mismatch prints readably.
QByteArrayList ToByteArrays(const std::vector<std::string>& paths) {
  QByteArrayList list;
  for (const std::string& path : paths) list << QByteArray::fromStdString(path);
  return list;
}

// The reverse of ToByteArrays: turns a data row's arguments into the std::string vector the parser
// takes.
std::vector<std::string> Args(const QByteArrayList& args) {
  std::vector<std::string> strings;
  for (const QByteArray& arg : args) strings.push_back(arg.toStdString());
  return strings;
}

// One finished run of the program: its exit code and everything it wrote to standard output and
// standard error.
struct Finished {
  int status;
  QByteArray out, err;
};

// Starts the built window program at VARNEL_WINDOW with args, waits up to ten seconds for it to
// end, then collects its exit code and both streams.
Finished RunWindowProgram(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(VARNEL_WINDOW), args);
  process.waitForFinished(10000);
  Finished finished{process.exitCode(), process.readAllStandardOutput(),
                    process.readAllStandardError()};
  // Text written on Windows ends its lines in CR LF.
  finished.out.replace("\r\n", "\n");
  // With both streams normalised to LF, the comparisons in helpAndVersionPrintWithoutAWindow hold
  // unchanged on every platform.
  finished.err.replace("\r\n", "\n");
  return finished;
}

// The current folder the parse is given, and a relative path read from it, as the system
// writes them.
#ifdef _WIN32
const std::string kCwd = "C:\\cwd";
// Joins with the Windows separator: "x.txt" becomes "C:\cwd\x.txt".
QByteArray InCwd(const QByteArray& relative) { return "C:\\cwd\\" + relative; }
#else
// Joins with a slash: "d/y" becomes "/cwd/d/y".
const std::string kCwd = "/cwd";
QByteArray InCwd(const QByteArray& relative) { return "/cwd/" + relative; }
#endif

}  // namespace

// Each slot works on window_, the shown window that WindowTest provides, or calls the parser
// directly with kCwd as the current folder.
class WindowCommandLineTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:

  // Each row gives the arguments, the request expected from them and the paths expected, already
  // made absolute.
  void parse_data() {
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QByteArrayList>("paths");
    // Paths, in order, made absolute from the current folder kCwd
    QTest::newRow("nothing") << QByteArrayList{} << Request::Open << QByteArrayList{};
    QTest::newRow("absolute, order kept")
        << QByteArrayList{"/b", "/a"} << Request::Open << QByteArrayList{"/b", "/a"};
    QTest::newRow("relative") << QByteArrayList{"x.txt", "d/y"} << Request::Open
                              << QByteArrayList{InCwd("x.txt"), InCwd("d/y")};
    QTest::newRow("blank in a name")
        << QByteArrayList{"/d/a b.txt"} << Request::Open << QByteArrayList{"/d/a b.txt"};
    // The bytes are kept whether the path is absolute or joined to kCwd: "\xE9t\xE9" becomes
    // "/cwd/\xE9t\xE9".
    QTest::newRow("bytes that are no UTF-8")
        << QByteArrayList{"/d/\xFF\xFE.jpg", "\xE9t\xE9"} << Request::Open
        << QByteArrayList{"/d/\xFF\xFE.jpg", InCwd("\xE9t\xE9")};
    // An empty argument is dropped rather than read as the current folder.
    QTest::newRow("empty argument names nothing")
        << QByteArrayList{"", "/a"} << Request::Open << QByteArrayList{"/a"};
    // A lone "-" is neither an option nor standard input but a relative name, joined to kCwd.
    QTest::newRow("lone dash is a path")
        << QByteArrayList{"-"} << Request::Open << QByteArrayList{InCwd("-")};
    // Options
    QTest::newRow("help") << QByteArrayList{"/a", "--help"} << Request::Help << QByteArrayList{};
    // "--version" before a path, like "--help" after one, wins wherever it stands and leaves no
    // paths.
    QTest::newRow("version") << QByteArrayList{"--version", "/a"} << Request::Version
                             << QByteArrayList{};
    // Once "--" is seen, every later argument is a relative path even if it starts with dashes.
    QTest::newRow("after -- all are paths")
        << QByteArrayList{"--", "--help", "-style"} << Request::Open
        << QByteArrayList{InCwd("--help"), InCwd("-style")};
    // "-style" is refused, so a usage error comes back rather than the argument reaching Qt's own
    // parsing.
    QTest::newRow("Qt's own options are no options here")
        << QByteArrayList{"-style", "fusion"} << Request::UsageError << QByteArrayList{};
    QTest::newRow("unknown") << QByteArrayList{"--verbose"} << Request::UsageError
                             << QByteArrayList{};
#ifdef _WIN32
    // Windows paths: with a drive or rooted they are taken as given, as a drop's
    QTest::newRow("drive") << QByteArrayList{"D:\\사진\\a.jpg", "D:/b"} << Request::Open
                           << QByteArrayList{"D:\\사진\\a.jpg", "D:/b"};
    // "D:a.jpg" is relative to the folder of drive D, so it is kept as given, not joined to kCwd.
    QTest::newRow("drive's own folder")
        << QByteArrayList{"D:a.jpg"} << Request::Open << QByteArrayList{"D:a.jpg"};
    QTest::newRow("rooted") << QByteArrayList{"\\사진\\a.jpg"} << Request::Open
                            << QByteArrayList{"\\사진\\a.jpg"};
    QTest::newRow("network share") << QByteArrayList{"\\\\server\\s\\제주.jpg"} << Request::Open
                                   << QByteArrayList{"\\\\server\\s\\제주.jpg"};
    QTest::newRow("relative, Korean")
        << QByteArrayList{"사진\\가.jpg"} << Request::Open << QByteArrayList{InCwd("사진\\가.jpg")};
#endif
  }
  // Parses each row's arguments against kCwd and checks the request and the paths in order.
  void parse() {
    QFETCH(QByteArrayList, args);
    QFETCH(Request, request);
    QFETCH(QByteArrayList, paths);
    const WindowCommandLine line = ParseWindowCommandLine(Args(args), kCwd);
    QCOMPARE(line.request, request);
    QCOMPARE(ToByteArrays(line.paths), paths);
    // usageError holds a message exactly when the request is UsageError and is empty for Open,
    // Help and Version.
    QCOMPARE(line.usageError.empty(), request != Request::UsageError);
  }

  // --new-window asks for a window of its own; after "--" it is a path like any other.
  void newWindowIsAnOption() {
    // --new-window after a path sets newWindow yet keeps the request Open and the path.
    const WindowCommandLine asked = ParseWindowCommandLine({"/a", "--new-window"}, kCwd);
    QCOMPARE(asked.request, Request::Open);
    QVERIFY(asked.newWindow);
    QCOMPARE(ToByteArrays(asked.paths), QByteArrayList{"/a"});
    // Behind "--" the same text is a relative path and leaves newWindow false.
    const WindowCommandLine named = ParseWindowCommandLine({"--", "--new-window"}, kCwd);
    QVERIFY(!named.newWindow);
    QCOMPARE(ToByteArrays(named.paths), QByteArrayList{InCwd("--new-window")});
    // Without the option newWindow defaults to false.
    QVERIFY(!ParseWindowCommandLine({"/a"}, kCwd).newWindow);
  }

  // Creates files in a temporary folder, passes their bare names with that folder as the current
  // folder, and checks each becomes a row under its exact bytes.
  void pathsBecomeRowsWithTheirBytes() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
#ifdef _WIN32
    // Names on a Windows disk are UTF-16, so there no name is bytes that are no UTF-8.
    const std::string folder = QDir::toNativeSeparators(dir.path()).toStdString() + "\\";
    const std::vector<std::string> names = {"a b.txt", "사진 1.jpg"};
#else
    // encodeName gives the folder as the bytes the file system uses, so joined names compare byte
    // for byte with the cells.
    const std::string folder = QFile::encodeName(dir.path()).toStdString() + "/";
    const std::vector<std::string> names = {"a b.txt", "\xFF\xFE.jpg", "사진 1.jpg"};
#endif
    for (const std::string& name : names) {
      const std::string path = folder + name;
      // Opening the stream creates an empty file; QVERIFY fails the test if it cannot be opened.
      QVERIFY(std::ofstream(std::filesystem::path(std::u8string(path.begin(), path.end()))));
    }
    std::vector<std::string> args = names;
    // Never created: a path that does not exist still becomes a row.
    args.push_back("missing file");
    // The folder is passed without its trailing separator, so the parser must add one between
    // folder and name.
    window_->AddPaths(ParseWindowCommandLine(args, folder.substr(0, folder.size() - 1)).paths);

    const FileList& list = test::Named<FileGrid>(*window_, "grid")->List();
    const int rows = static_cast<int>(args.size());
    // List rows are counted from 1, so RowCount is one more than the rows the model shows at the
    // end.
    QCOMPARE(list.RowCount(), rows + 1);
    for (int row = 1; row <= rows; ++row) {
      const std::string& name = args[row - 1];
      // The new name and the name on disk both start as the argument as given.
      QCOMPARE(list.Cells(NewNameColumn, row), name);
      QCOMPARE(list.Cells(DiskNameColumn, row), name);
      QCOMPARE(list.Cells(FolderColumn, row), folder);
    }
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->model()->rowCount(), rows);
  }

  // Runs the real program three times, with a platform plugin that cannot load, to show these
  // options exit before any window is made.
  void helpAndVersionPrintWithoutAWindow() {
    // No display at all: the window would fail to open, so these must never try.
    qputenv("QT_QPA_PLATFORM", "none-such");
    const Finished help = RunWindowProgram({"--help"});
    const Finished version = RunWindowProgram({"--version"});
    const Finished unknown = RunWindowProgram({"--verbose"});
    // Restores the offscreen platform for the slots that follow in this process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Usage: varnel [OPTION]... [--] [PATH]...\n"));
    QCOMPARE(version.status, 0);
    // The version line must be exactly the program name, VARNEL_VERSION and a newline.
    QCOMPARE(version.out, QByteArray("Varnel " VARNEL_VERSION "\n"));
    // An unknown option exits with status 2, writes nothing to standard output and names the
    // option on standard error.
    QCOMPARE(unknown.status, 2);
    QVERIFY(unknown.out.isEmpty());
    QVERIFY(unknown.err.contains("--verbose"));
  }

  // Explorer shows varnel.exe with the program's icon and its version.
  void theWindowsProgramCarriesItsIconAndVersion() {
#ifndef _WIN32
    QSKIP("icons and versions as resources of the program file are Windows's");
#else
    // The Windows API calls below take wide strings, so the program path is converted once.
    const std::wstring program = QStringLiteral(VARNEL_WINDOW).toStdWString();
    // With index -1 and no output arrays, ExtractIconExW returns the number of icons in the file;
    // at least one must be there.
    QVERIFY(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0) >= 1);
    DWORD unused = 0;
    // Zero here means the file carries no version resource at all.
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &unused);
    QVERIFY(size > 0);
    std::vector<char> info(size);
    QVERIFY(GetFileVersionInfoW(program.c_str(), 0, size, info.data()));
    void* version = nullptr;
    UINT length = 0;
    // Reads the FileVersion string from the string table named in this path; fails if that table
    // or entry is missing.
    QVERIFY(
        VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion", &version, &length));
    // The value is a wide string and must match the version the tests were built with.
    QCOMPARE(QString::fromWCharArray(static_cast<const wchar_t*>(version)),
             QStringLiteral(VARNEL_VERSION));
#endif
  }
};

// Supplies the test main for this class; the moc include builds the code for its Q_OBJECT.
VARNEL_WINDOW_TEST_MAIN(WindowCommandLineTest)
#include "window_command_line_test.moc"
