// SPDX-License-Identifier: GPL-3.0-or-later
// Taking in dropped files: reading the paths of a URI list as raw bytes, and drops anywhere on
// the window, the grid and the panel's edits included, adding every path in order.

#include <QAbstractItemModel>
#include <algorithm>

#include "app/DropIntake.h"
#include "window_test_support.h"

using namespace varnel;
using varnel::test::DropAt;
using varnel::test::DropTargetAt;
using varnel::test::UriList;

namespace {

// Copies each path byte for byte into a QByteArray so the comparison keeps bytes that are no
// UTF-8.
QByteArrayList ToByteArrays(const std::vector<std::string>& paths) {
  QByteArrayList list;
  for (const std::string& path : paths) list << QByteArray::fromStdString(path);
  return list;
}

// The folder of a dropped "file:///tmp/d/x" as this system reads it: "\tmp\d\" on Windows.
std::string DroppedFolder(std::string folder) {
#ifdef _WIN32
  // Windows reads the folder with backslashes: "/tmp/d/" becomes "\tmp\d\".
  std::replace(folder.begin(), folder.end(), '/', '\\');
#endif
  // Elsewhere the folder stays as written.
  return folder;
}

}  // namespace

// Checks URI list and file URL parsing directly, then real drops onto the shown window_ and what
// rows they leave.
class WindowDropTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:

  // ---- Reading a URI list

  void uriList_data() {
    // Each row pairs the raw text/uri-list bytes with the paths expected, in order.
    QTest::addColumn<QByteArray>("uriList");
    QTest::addColumn<QByteArrayList>("paths");
    // Plain lists
    QTest::newRow("one file") << QByteArray("file:///home/u/a.txt\r\n")
                              << QByteArrayList{"/home/u/a.txt"};
    // The last line is read even without a line end.
    QTest::newRow("order kept, no end after the last")
        << QByteArray("file:///b\r\nfile:///a\r\nfile:///c") << QByteArrayList{"/b", "/a", "/c"};
    QTest::newRow("bare line feeds")
        << QByteArray("file:///a\nfile:///b\n") << QByteArrayList{"/a", "/b"};
    // Blank lines in any number, before or after, give no path.
    QTest::newRow("empty lines") << QByteArray("\r\n\r\nfile:///a\r\n\r\n") << QByteArrayList{"/a"};
    // A line beginning with "#" is a comment and is skipped.
    QTest::newRow("comments") << QByteArray("# from a file manager\r\nfile:///a\r\n")
                              << QByteArrayList{"/a"};
    QTest::newRow("empty") << QByteArray() << QByteArrayList{};
    // Escapes become the bytes they stand for, whatever their encoding
    QTest::newRow("blank") << QByteArray("file:///d/a%20b.txt") << QByteArrayList{"/d/a b.txt"};
    // %FF becomes the single byte 0xFF, kept though it is not valid UTF-8.
    QTest::newRow("byte that is no UTF-8")
        << QByteArray("file:///d/%FFx") << QByteArrayList{"/d/\xFFx"};
    QTest::newRow("Korean in UTF-8")
        << QByteArray("file:///d/%EC%82%AC%EC%A7%84.jpg") << QByteArrayList{"/d/사진.jpg"};
    // Escapes are decoded once: "%25" gives "%" and the result is not decoded again.
    QTest::newRow("escaped percent") << QByteArray("file:///d/100%25") << QByteArrayList{"/d/100%"};
    // "+" stays a plus; only percent escapes are decoded.
    QTest::newRow("plus is no blank") << QByteArray("file:///a+b") << QByteArrayList{"/a+b"};
    // Hosts and forms of file URL
    QTest::newRow("localhost") << QByteArray("file://localhost/a") << QByteArrayList{"/a"};
    // "box" is the host name passed as this machine at uriList, so it counts as local, and at 684
    // the match ignores case.
    QTest::newRow("this machine") << QByteArray("file://box/a") << QByteArrayList{"/a"};
    QTest::newRow("this machine, other case") << QByteArray("file://BOX/a") << QByteArrayList{"/a"};
    // A file URL on another host is skipped while the lines around it are still read.
    QTest::newRow("another machine is left out")
        << QByteArray("file://server/a\r\nfile:///b") << QByteArrayList{"/b"};
    // "file:" with a single slash is accepted as a local absolute path.
    QTest::newRow("one slash") << QByteArray("file:/a") << QByteArrayList{"/a"};
    QTest::newRow("scheme in capitals") << QByteArray("FILE:///a") << QByteArrayList{"/a"};
    QTest::newRow("not a file URL")
        << QByteArray("https://x/a\r\nfile:///b") << QByteArrayList{"/b"};
    // A file URL without an absolute path gives nothing, as does a host with no path at 692.
    QTest::newRow("relative") << QByteArray("file:a") << QByteArrayList{};
    QTest::newRow("host without a path") << QByteArray("file://localhost") << QByteArrayList{};
  }
  void uriList() {
    QFETCH(QByteArray, uriList);
    QFETCH(QByteArrayList, paths);
    // "box" stands for this machine's host name throughout the uriList rows.
    QCOMPARE(ToByteArrays(LocalPathsFromUriList(uriList, "box")), paths);
  }

  // ---- Reading a file URL as Windows names the file

  void windowsFileUrl_data() {
    // Rows give a URL and the Windows path expected, or a null array where no path should come
    // out.
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QByteArray>("path");  // a null array: no path
    // Drives
    QTest::newRow("drive") << QByteArray("file:///C:/x") << QByteArray("C:\\x");
    QTest::newRow("folders") << QByteArray("file:///C:/photos/2024/a.jpg")
                             << QByteArray("C:\\photos\\2024\\a.jpg");
    QTest::newRow("drive's root") << QByteArray("file:///d:/") << QByteArray("d:\\");
    QTest::newRow("localhost") << QByteArray("file://localhost/C:/x") << QByteArray("C:\\x");
    QTest::newRow("one slash") << QByteArray("file:/C:/x") << QByteArray("C:\\x");
    QTest::newRow("scheme in capitals") << QByteArray("FILE:///C:/x") << QByteArray("C:\\x");
    // Without a drive the path is rooted on the current drive: slashes become backslashes and the
    // leading one stays.
    QTest::newRow("no drive: the root of the current one")
        << QByteArray("file:///x/y") << QByteArray("\\x\\y");
    // Network paths
    QTest::newRow("server") << QByteArray("file://server/share/x")
                            << QByteArray("\\\\server\\share\\x");
    // A share's root keeps its trailing separator as a backslash.
    QTest::newRow("share's root") << QByteArray("file://server/share/")
                                  << QByteArray("\\\\server\\share\\");
    // Escapes become the bytes they stand for
    QTest::newRow("blank") << QByteArray("file:///C:/a%20b.txt") << QByteArray("C:\\a b.txt");
    QTest::newRow("Korean in UTF-8")
        << QByteArray("file:///C:/%EC%82%AC%EC%A7%84.jpg") << QByteArray("C:\\사진.jpg");
    // The colon is decoded before the drive is recognised, so an escaped one still gives a drive.
    QTest::newRow("escaped colon") << QByteArray("file:///C%3A/x") << QByteArray("C:\\x");
    // A decoded slash is a separator like any other and also becomes a backslash.
    QTest::newRow("escaped slash") << QByteArray("file:///C:/a%2Fb") << QByteArray("C:\\a\\b");
    QTest::newRow("escaped percent") << QByteArray("file:///C:/100%25") << QByteArray("C:\\100%");
    // Escapes in the host are decoded too: "my%20server" gives "\\my server".
    QTest::newRow("escaped host") << QByteArray("file://my%20server/s/x")
                                  << QByteArray("\\\\my server\\s\\x");
    // No path
    QTest::newRow("not a file URL") << QByteArray("https://x/C:/a") << QByteArray();
    QTest::newRow("relative") << QByteArray("file:C:/a") << QByteArray();
    QTest::newRow("host without a path") << QByteArray("file://server") << QByteArray();
  }
  void windowsFileUrl() {
    QFETCH(QByteArray, url);
    QFETCH(QByteArray, path);
    const std::optional<std::string> converted = WindowsPathFromFileUrl(url);
    // has_value must match whether the row's array is null, so an empty but non-null array would
    // demand a path.
    QCOMPARE(converted.has_value(), !path.isNull());
    if (converted) QCOMPARE(QByteArray::fromStdString(*converted), path);
  }

  // ---- Drops onto the window

  void dropAnywhere_data() {
    // Each point falls on a different part of the window; every one must route the drop to the
    // window itself.
    QTest::addColumn<QPoint>("where");
    QTest::newRow("caption bar") << QPoint(300, 10);
    QTest::newRow("grid") << QPoint(200, 150);
    QTest::newRow("panel") << QPoint(300, 368 + 240);
    QTest::newRow("deleteFindEdit") << QPoint(94 + 10, 368 + 33 + 10);
    QTest::newRow("applyButton") << QPoint(435 + 10, 368 + 210 + 10);
    QTest::newRow("status bar") << QPoint(100, 630);
  }
  void dropAnywhere() {
    QFETCH(QPoint, where);
    // No control takes drops itself, so the window gets them wherever they land.
    QCOMPARE(DropTargetAt(*window_, where), window_.get());
    // Three URIs cover an escaped blank, a byte that is no UTF-8 and a plain name, all in one
    // folder.
    std::unique_ptr<QMimeData> data(
        UriList("file:///tmp/d/a%20b.txt\r\nfile:///tmp/d/%FFx\r\nfile:///tmp/d/c\r\n"));
    QVERIFY(DropAt(*window_, where, *data));

    const FileList& list = test::Named<FileGrid>(*window_, "grid")->List();
    // Three rows dropped into the empty list make RowCount 4, rows being counted from 1.
    QCOMPARE(list.RowCount(), 4);
    const std::string names[] = {"a b.txt", "\xFFx", "c"};
    for (int row = 1; row <= 3; ++row) {
      const std::string& name = names[row - 1];
      QCOMPARE(list.Cells(NewNameColumn, row), name);
      QCOMPARE(list.Cells(DiskNameColumn, row), name);
      // The intake name is recorded as the dropped name, beside the new name and the disk name.
      QCOMPARE(list.Cells(IntakeNameColumn, row), name);
      QCOMPARE(list.Cells(FolderColumn, row), DroppedFolder("/tmp/d/"));
    }
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->model()->rowCount(),
             3);  // the grid shows the new rows
  }

  // Emptying row 2's new name frees that row; the next drop fills it with its first path and
  // appends the rest: a, x, c, y.
  void dropFillsAFreeRowBeforeAppending() {
    std::unique_ptr<QMimeData> three(UriList("file:///d/a\r\nfile:///d/b\r\nfile:///d/c\r\n"));
    QVERIFY(DropAt(*window_, QPoint(200, 150), *three));
    test::Named<FileGrid>(*window_, "grid")->List().SetCells(NewNameColumn, 2, "");
    std::unique_ptr<QMimeData> two(UriList("file:///e/x\r\nfile:///e/y\r\n"));
    QVERIFY(DropAt(*window_, QPoint(200, 150), *two));
    QCOMPARE(varnel::test::NewNames(test::Named<FileGrid>(*window_, "grid")->List()),
             (QStringList{"a", "x", "c", "y"}));
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->model()->rowCount(), 4);
  }

  // A folder path is split at its last separator like a file: folder "/home/u/", name "trip".
  void aFolderIsAddedLikeAFile() {
    std::unique_ptr<QMimeData> data(UriList("file:///home/u/trip"));
    QVERIFY(DropAt(*window_, QPoint(200, 150), *data));
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->List().Cells(FolderColumn, 1),
             DroppedFolder("/home/u/"));
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->List().Cells(NewNameColumn, 1),
             std::string("trip"));
  }

  void aDropOfWindowsPathsWithKoreanNames() {
#ifndef _WIN32
    // Off Windows the URLs below would not be read as drives and shares, so the test stops here.
    QSKIP("Windows hands over its drives and network shares as file URLs; read so on Windows only");
#endif
    // As Windows hands them over: drive paths and network shares, the names escaped as UTF-8.
    std::unique_ptr<QMimeData> data(
        UriList("file:///C:/%EC%82%AC%EC%A7%84/%EC%A0%9C%EC%A3%BC%201.jpg\r\n"
                "file:///D:/%ED%95%9C%EA%B8%80%20%ED%8F%B4%EB%8D%94\r\n"
                "file://server/%EA%B3%B5%EC%9C%A0/%EA%B0%80.txt\r\n"));
    QVERIFY(DropAt(*window_, QPoint(200, 150), *data));
    const FileList& list = test::Named<FileGrid>(*window_, "grid")->List();
    // The escaped UTF-8 names come out decoded, in the order dropped.
    QCOMPARE(varnel::test::NewNames(list), (QStringList{"제주 1.jpg", "한글 폴더", "가.txt"}));
    // Folders use backslashes; a drive's root at 808 is "D:\" and a share at 809 keeps both
    // leading backslashes.
    QCOMPARE(list.Cells(FolderColumn, 1), std::string("C:\\사진\\"));
    QCOMPARE(list.Cells(FolderColumn, 2), std::string("D:\\"));
    QCOMPARE(list.Cells(FolderColumn, 3), std::string("\\\\server\\공유\\"));
    QCOMPARE(list.Cells(IntakeNameColumn, 1), std::string("제주 1.jpg"));
  }

  // Plain text without a URI list is refused, and the list stays empty: RowCount 2 is one free row
  // with no name.
  void aDragOfSomethingElseIsRefused() {
    QMimeData text;
    text.setText(QStringLiteral("/tmp/a"));
    QVERIFY(!DropAt(*window_, QPoint(200, 150), text));
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->List().RowCount(), 2);
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->List().Cells(NewNameColumn, 1),
             std::string());
  }

  // When the source offers only a move, the drop is refused and no row is filled.
  void aDragOfferedOnlyAsAMoveIsRefused() {
    // Accepting a move could make the file manager delete what it thinks we took.
    std::unique_ptr<QMimeData> data(UriList("file:///d/a"));
    QVERIFY(!DropAt(*window_, QPoint(200, 150), *data, Qt::MoveAction));
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->List().Cells(NewNameColumn, 1),
             std::string());
  }

  // Copy and move are both offered with move proposed; the drop is accepted and the file added.
  void aDragProposedAsAMoveIsTakenAsACopy() {
    // With Shift held a file manager proposes a move; the window answers a copy throughout.
    std::unique_ptr<QMimeData> data(UriList("file:///d/a"));
    QVERIFY(
        DropAt(*window_, QPoint(200, 150), *data, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction));
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->List().Cells(NewNameColumn, 1),
             std::string("a"));
  }

  // DropAt's result is not checked: only that no row was added, the model still showing its single
  // free row.
  void aDropWithoutLocalFilesAddsNothing() {
    std::unique_ptr<QMimeData> data(UriList("https://example.org/a\r\n"));
    DropAt(*window_, QPoint(200, 150), *data);
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->List().RowCount(), 2);
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->model()->rowCount(), 1);
  }
};

// Supplies the test main for this class; the moc include builds the code for its Q_OBJECT.
VARNEL_WINDOW_TEST_MAIN(WindowDropTest)
#include "window_drop_test.moc"
