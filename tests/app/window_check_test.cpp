// The window tells before the apply which names would fail: their rows drawn in red and a count
// with the reasons in the first status panel, taken afresh after every change of the list, and
// after an apply how many renames failed.

#include <QAbstractItemModel>
#include <QColor>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "NameChecker.h"
#include "StatusBar.h"
#include "window_test_support.h"

using namespace varnel;
using varnel::test::BoxRecorder;
using varnel::test::DropAt;
using varnel::test::UriList;

class WindowCheckTest : public varnel::test::WindowTest {
  Q_OBJECT

 private:
  QTemporaryDir folder_;

  // Creates the files and drops them onto the grid, in this order.
  void DropFiles(const QStringList& names) {
    QByteArray uris;
    for (const QString& name : names) {
      QFile file(folder_.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      uris += QUrl::fromLocalFile(folder_.filePath(name)).toEncoded() + "\r\n";
    }
    std::unique_ptr<QMimeData> data(UriList(uris));
    QVERIFY(DropAt(*form_, form_->Grid1->geometry().center(), *data));
  }
  void CreateFile(const QString& name) {
    QFile file(folder_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  QModelIndex NameCell(int row) const {
    return form_->Grid1->model()->index(row - 1, NewNameColumn);
  }
  void Edit(int row, const QString& name) {
    QVERIFY(form_->Grid1->model()->setData(NameCell(row), name));
  }
  // One letter per data row: 'r' for a name drawn in red, '.' for one in the usual colour.
  QString RedRows() const {
    QString marks;
    for (int row = 1; row < form_->Grid1->List().RowCount(); ++row)
      marks +=
          NameCell(row).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red) ? 'r' : '.';
    return marks;
  }
  QString Status() const { return form_->AdvOfficeStatusBar1->PanelText(1); }

  // The texts made while it lives are English.
  struct InEnglish {
    InEnglish() { UseLanguage(Language::English); }
    ~InEnglish() { UseLanguage(Language::Korean); }
  };

 private slots:
  void clashesAreRedAndCountedUntilFixed() {
    const QString credit = Status();
    DropFiles({"a1.txt", "a2.txt", "b.txt"});
    CreateFile("c.txt");
    QCOMPARE(RedRows(), QString("..."));
    QCOMPARE(Status(), credit);

    BoxRecorder boxes;
    form_->Button8->click();  // a1.txt and a2.txt both become a.txt
    QCOMPARE(RedRows(), QString(".r."));
    QCOMPARE(Status(), QString("3개 중 1개 실패 예정: 중복 1"));

    {
      const InEnglish english;
      Edit(3, "c.txt");  // a file outside the batch
      QCOMPARE(Status(), QString("2 of 3 names would fail: 1 exist, 1 twice"));
    }
    QCOMPARE(RedRows(), QString(".rr"));
    Edit(2, "b.txt");  // waits for b.txt to move, which cannot
    QCOMPARE(RedRows(), QString(".rr"));
    QCOMPARE(Status(), QString("3개 중 2개 실패 예정: 이미 있음 2"));
    Edit(1, "a.txt/");
    QCOMPARE(RedRows(), QString("rrr"));
    QCOMPARE(Status(), QString("3개 중 3개 실패 예정: 이미 있음 2, 쓸 수 없는 이름 1"));

    Edit(1, "a.txt");  // and a2.txt takes the name b.txt gives up: a chain
    Edit(3, "d.txt");
    QCOMPARE(RedRows(), QString("..."));
    QCOMPARE(Status(), credit);
  }

  // Every change of the list takes the check afresh: a revert, a sort, a row moved, a row
  // deleted, a file gone since.
  void everyChangeOfTheListChecksAgain() {
    DropFiles({"x.txt", "y.txt"});
    CreateFile("e.txt");
    BoxRecorder boxes;
    Edit(1, "y.txt");
    Edit(2, "y.txt");
    QCOMPARE(RedRows(), QString("r."));

    form_->Button6->click();  // revert
    QCOMPARE(RedRows(), QString(".."));

    Edit(2, "e.txt");
    QCOMPARE(RedRows(), QString(".r"));
    form_->Grid1->model()->sort(NewNameColumn, Qt::AscendingOrder);  // e.txt, x.txt
    QCOMPARE(NameCell(1).data().toString(), QString("e.txt"));
    QCOMPARE(RedRows(), QString("r."));
    QVERIFY(form_->Grid1->model()->moveRows({}, 1, 1, {}, 0));  // x.txt, e.txt
    QCOMPARE(RedRows(), QString(".r"));

    form_->Grid1->setFocus();
    form_->Grid1->setCurrentIndex(NameCell(2));
    QTest::keyClick(form_->Grid1, Qt::Key_Delete);
    QCOMPARE(RedRows(), QString("."));

    QVERIFY(QFile::remove(folder_.filePath("x.txt")));
    form_->Button6->click();
    QCOMPARE(RedRows(), QString("r"));
    QCOMPARE(Status(), QString("1개 중 1개 실패 예정: 파일 없음 1"));
  }

  // A large list is checked away from the window's thread; the outcome shows when it is there.
  void aLargeListIsCheckedWithoutWaiting() {
    std::vector<std::string> paths;
    const int rows = static_cast<int>(NameChecker::kRowsCheckedAtOnce) + 1;
    for (int n = 0; n < rows; ++n)
      paths.push_back(
          QFile::encodeName(folder_.filePath("gone/" + QString::number(n))).toStdString());
    form_->AddPaths(paths);
    const QString gone = QString("%1개 중 %1개 실패 예정: 파일 없음 %1").arg(rows);
    QTRY_COMPARE(Status(), gone);
    QCOMPARE(RedRows(), QString(rows, 'r'));
    form_->Button2->click();  // clear: one row, checked at once
    QCOMPARE(RedRows(), QString("."));
    form_->AddPaths(paths);
    QTRY_COMPARE(Status(), gone);
  }

  // The list is cleared, filled and finally the window closed while a large check is under way,
  // reading the list's names as they were: the outcome is the latest list's, and nothing the
  // check reads goes before it is done.
  void theListChangesAndEndsWhileALargeListIsChecked() {
    std::vector<std::string> paths;
    const int rows = static_cast<int>(NameChecker::kRowsCheckedAtOnce) + 1;
    for (int n = 0; n < rows; ++n)
      paths.push_back(QFile::encodeName(folder_.filePath("gone/" + QString::number(n) +
                                                         QString(40, 'x')))
                          .toStdString());
    form_->AddPaths(paths);
    form_->Button2->click();
    form_->AddPaths(paths);
    form_->AddPaths({"/only/one/more"});
    QTRY_COMPARE(Status(), QString("%1개 중 %1개 실패 예정: 파일 없음 %1").arg(rows + 1));
    form_->Button2->click();
    form_->AddPaths(paths);
    form_.reset();
  }

  // Changes that follow each other while a large list is checked stop the checks of the lists
  // they replace: what is reported, once, is the check of the last list, and the checker goes
  // on checking after.
  void changesDuringALargeCheckReportTheLastListOnly() {
    std::vector<NameCheck> reported;
    connect(form_->findChild<NameChecker*>(), &NameChecker::checked, this,
            [&](const NameCheck& check) { reported.push_back(check); });
    std::vector<std::string> paths;
    const int rows = 4 * static_cast<int>(NameChecker::kRowsCheckedAtOnce);
    for (int n = 0; n < rows; ++n)
      paths.push_back(
          QFile::encodeName(folder_.filePath("gone/" + QString::number(n))).toStdString());
    CreateFile("mover.txt");
    CreateFile("taken.txt");
    BoxRecorder boxes;
    form_->AddPaths(paths);
    form_->AddPaths({QFile::encodeName(folder_.filePath("mover.txt")).toStdString()});
    Edit(rows + 1, "taken.txt");
    QTRY_COMPARE(reported.size(), std::size_t{1});
    QCOMPARE(reported[0].inUse, rows + 1);
    QCOMPARE(reported[0].failing.size(), std::size_t(rows + 1));
    QCOMPARE(reported[0].failing.back().row, rows + 1);
    QVERIFY(reported[0].failing.back().verdict == RowVerdict::TargetTaken);
    QVERIFY(RedRows().endsWith("rr"));

    Edit(rows + 1, "free.txt");
    Edit(1, "still-gone");
    QTRY_COMPARE(reported.size(), std::size_t{2});
    QCOMPARE(reported[1].failing.size(), std::size_t(rows));
    QVERIFY(RedRows().endsWith("r."));
  }

  void afterAnApplyTheStatusCountsTheFailedRenamesUntilTheNextChange() {
    DropFiles({"p.txt", "q.txt"});
    CreateFile("taken.txt");
    Edit(1, "taken.txt");
    Edit(2, "r.txt");
    BoxRecorder boxes;
    form_->Button5->click();
    QCOMPARE(boxes.Texts(), QStringList{"파일명 변경을 완료했습니다."});
    QCOMPARE(Status(), QString("2개 중 1개 이름 바꾸기 실패 (X)"));
    QCOMPARE(RedRows(), QString("r."));

    Edit(2, "s.txt");
    QCOMPARE(Status(), QString("2개 중 1개 실패 예정: 이미 있음 1"));
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowCheckTest)
#include "window_check_test.moc"
