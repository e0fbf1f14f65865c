// The window's command line: paths become rows as a drop would add them, bytes kept; --help and
// --version print without opening a window.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "WindowCommandLine.h"
#include "window_test_support.h"

using namespace varnel;
using Request = WindowCommandLine::Request;

Q_DECLARE_METATYPE(WindowCommandLine::Request)

namespace {

QByteArrayList ToByteArrays(const std::vector<std::string>& paths) {
  QByteArrayList list;
  for (const std::string& path : paths) list << QByteArray::fromStdString(path);
  return list;
}

std::vector<std::string> Args(const QByteArrayList& args) {
  std::vector<std::string> strings;
  for (const QByteArray& arg : args) strings.push_back(arg.toStdString());
  return strings;
}

struct Finished {
  int status;
  QByteArray out, err;
};

Finished RunWindowProgram(const QStringList& args) {
  QProcess process;
  process.start(QStringLiteral(VARNEL_WINDOW), args);
  process.waitForFinished(10000);
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace

class WindowCommandLineTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:

  void parse_data() {
    QTest::addColumn<QByteArrayList>("args");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QByteArrayList>("paths");
    // Paths, in order, made absolute from the current folder /cwd
    QTest::newRow("nothing") << QByteArrayList{} << Request::Open << QByteArrayList{};
    QTest::newRow("absolute, order kept") << QByteArrayList{"/b", "/a"} << Request::Open
                                          << QByteArrayList{"/b", "/a"};
    QTest::newRow("relative") << QByteArrayList{"x.txt", "d/y"} << Request::Open
                              << QByteArrayList{"/cwd/x.txt", "/cwd/d/y"};
    QTest::newRow("blank in a name") << QByteArrayList{"/d/a b.txt"} << Request::Open
                                     << QByteArrayList{"/d/a b.txt"};
    QTest::newRow("bytes that are no UTF-8") << QByteArrayList{"/d/\xFF\xFE.jpg", "\xE9t\xE9"}
                                             << Request::Open
                                             << QByteArrayList{"/d/\xFF\xFE.jpg", "/cwd/\xE9t\xE9"};
    QTest::newRow("empty argument names nothing") << QByteArrayList{"", "/a"} << Request::Open
                                                  << QByteArrayList{"/a"};
    QTest::newRow("lone dash is a path") << QByteArrayList{"-"} << Request::Open
                                         << QByteArrayList{"/cwd/-"};
    // Options
    QTest::newRow("help") << QByteArrayList{"/a", "--help"} << Request::Help << QByteArrayList{};
    QTest::newRow("version") << QByteArrayList{"--version", "/a"} << Request::Version
                             << QByteArrayList{};
    QTest::newRow("after -- all are paths")
        << QByteArrayList{"--", "--help", "-style"} << Request::Open
        << QByteArrayList{"/cwd/--help", "/cwd/-style"};
    QTest::newRow("Qt's own options are no options here")
        << QByteArrayList{"-style", "fusion"} << Request::UsageError << QByteArrayList{};
    QTest::newRow("unknown") << QByteArrayList{"--verbose"} << Request::UsageError
                             << QByteArrayList{};
  }
  void parse() {
    QFETCH(QByteArrayList, args);
    QFETCH(Request, request);
    QFETCH(QByteArrayList, paths);
    const WindowCommandLine line = ParseWindowCommandLine(Args(args), "/cwd");
    QCOMPARE(line.request, request);
    QCOMPARE(ToByteArrays(line.paths), paths);
    QCOMPARE(line.usageError.empty(), request != Request::UsageError);
  }

  void pathsBecomeRowsWithTheirBytes() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string folder = QFile::encodeName(dir.path()).toStdString() + "/";
    const std::string names[] = {"a b.txt", "\xFF\xFE.jpg", "사진 1.jpg"};
    for (const std::string& name : names) QVERIFY(std::ofstream(folder + name));
    std::vector<std::string> args(std::begin(names), std::end(names));
    args.push_back("missing file");
    form_->AddPaths(ParseWindowCommandLine(args, folder.substr(0, folder.size() - 1)).paths);

    const FileList& list = form_->Grid1->List();
    QCOMPARE(list.RowCount(), 5);
    for (int row = 1; row <= 4; ++row) {
      const std::string name = row <= 3 ? names[row - 1] : "missing file";
      QCOMPARE(list.Cells(NewNameColumn, row), name);
      QCOMPARE(list.Cells(DiskNameColumn, row), name);
      QCOMPARE(list.Cells(FolderColumn, row), folder);
    }
    QCOMPARE(form_->Grid1->model()->rowCount(), 4);
  }

  void helpAndVersionPrintWithoutAWindow() {
    // No display at all: the window would fail to open, so these must never try.
    qputenv("QT_QPA_PLATFORM", "none-such");
    const Finished help = RunWindowProgram({"--help"});
    const Finished version = RunWindowProgram({"--version"});
    const Finished unknown = RunWindowProgram({"--verbose"});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.startsWith("Usage: varnel [OPTION]... [--] [PATH]...\n"));
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QByteArray("Varnel " VARNEL_VERSION "\n"));
    QCOMPARE(unknown.status, 2);
    QVERIFY(unknown.out.isEmpty());
    QVERIFY(unknown.err.contains("--verbose"));
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowCommandLineTest)
#include "window_command_line_test.moc"
