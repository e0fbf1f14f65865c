// The window tells before the apply which names would fail: their rows drawn in red and a count
// with the reasons in the first status panel, taken afresh after every change of the list, and
// after an apply how many renames failed.

#include <QAbstractItemModel>
#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "NameChecker.h"
#include "StatusBar.h"
#include "window_test_support.h"

using namespace varnel;
using varnel::test::BoxRecorder;
using varnel::test::DropAt;
using varnel::test::ShownForm;
using varnel::test::UriList;

namespace {

// Notes whether the list's names are pinned as a change of the list begins to write (after the
// window has heard of it), after the model's announcements of what it wrote, and as the apply
// locks the clear button before it reads the list.
class PinProbe : public QObject {
 public:
  PinProbe(TF1& form, std::vector<bool>& pinned) : form_(form), pinned_(pinned) {
    QAbstractItemModel* model = form.Grid1->model();
    const auto note = [this] { Note(); };
    connect(form.Grid1, &FileGrid::listAboutToChange, this, note);
    connect(model, &QAbstractItemModel::dataChanged, this, note);
    connect(model, &QAbstractItemModel::rowsInserted, this, note);
    connect(model, &QAbstractItemModel::rowsRemoved, this, note);
    connect(model, &QAbstractItemModel::rowsMoved, this, note);
    form.Button2->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange && !form_.Button2->isEnabled()) Note();
    return false;
  }

 private:
  void Note() { pinned_.push_back(form_.Grid1->List().NamesPinned()); }

  TF1& form_;
  std::vector<bool>& pinned_;
};

// How long a test waits for a check on the checker's thread: QTRY's own five seconds are too
// few on a busy machine under wine or a sanitizer.
constexpr int kCheckWaitMs = 60000;

// The outcome of a check, to compare: the rows in use and each failing row with its reason.
QString Outcome(const NameCheck& check) {
  QString text = QString::number(check.inUse) + ':';
  for (const RowCheck& row : check.failing)
    text += QString(" %1/%2").arg(row.row).arg(static_cast<int>(row.verdict));
  return text;
}

}  // namespace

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
  std::string PathOf(const QString& name) const {
    return QFile::encodeName(folder_.filePath(name)).toStdString();
  }
  // The paths of rows files that are not there: gone/0 + suffix, gone/1 + suffix and on.
  std::vector<std::string> GonePaths(int rows, const QString& suffix = {}) const {
    std::vector<std::string> paths;
    for (int n = 0; n < rows; ++n) paths.push_back(PathOf("gone/" + QString::number(n) + suffix));
    return paths;
  }
  // Keeps every outcome the window's checker reports while the window lives.
  void RecordChecks(std::vector<NameCheck>& reported) {
    connect(form_->findChild<NameChecker*>(), &NameChecker::checked, form_.get(),
            [&reported](const NameCheck& check) { reported.push_back(check); });
  }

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
    const int rows = static_cast<int>(NameChecker::kRowsCheckedAtOnce) + 1;
    const std::vector<std::string> paths = GonePaths(rows);
    form_->AddPaths(paths);
    const QString gone = QString("%1개 중 %1개 실패 예정: 파일 없음 %1").arg(rows);
    QTRY_COMPARE_WITH_TIMEOUT(Status(), gone, kCheckWaitMs);
    QCOMPARE(RedRows(), QString(rows, 'r'));
    form_->Button2->click();  // clear: one row, checked at once
    QCOMPARE(RedRows(), QString("."));
    form_->AddPaths(paths);
    QTRY_COMPARE_WITH_TIMEOUT(Status(), gone, kCheckWaitMs);
  }

  // The list is cleared, filled and finally the window closed while a large check is under way,
  // reading the list's names as they were: the outcome is the latest list's, and nothing the
  // check reads goes before it is done.
  void theListChangesAndEndsWhileALargeListIsChecked() {
    const int rows = static_cast<int>(NameChecker::kRowsCheckedAtOnce) + 1;
    const std::vector<std::string> paths = GonePaths(rows, QString(40, 'x'));
    form_->AddPaths(paths);
    form_->Button2->click();
    form_->AddPaths(paths);
    form_->AddPaths({"/only/one/more"});
    QTRY_COMPARE_WITH_TIMEOUT(Status(), QString("%1개 중 %1개 실패 예정: 파일 없음 %1").arg(rows + 1),
                              kCheckWaitMs);
    form_->Button2->click();
    form_->AddPaths(paths);
    form_.reset();
  }

  // Changes that follow each other while a large list is checked stop the checks of the lists
  // they replace: what is reported, once, is the check of the last list, and the checker goes
  // on checking after.
  void changesDuringALargeCheckReportTheLastListOnly() {
    std::vector<NameCheck> reported;
    RecordChecks(reported);
    const int rows = 4 * static_cast<int>(NameChecker::kRowsCheckedAtOnce);
    CreateFile("mover.txt");
    CreateFile("taken.txt");
    BoxRecorder boxes;
    form_->AddPaths(GonePaths(rows));
    form_->AddPaths({PathOf("mover.txt")});
    Edit(rows + 1, "taken.txt");
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{1}, kCheckWaitMs);
    QCOMPARE(reported[0].inUse, rows + 1);
    QCOMPARE(reported[0].failing.size(), std::size_t(rows + 1));
    QCOMPARE(reported[0].failing.back().row, rows + 1);
    QVERIFY(reported[0].failing.back().verdict == RowVerdict::TargetTaken);
    QVERIFY(RedRows().endsWith("rr"));

    Edit(rows + 1, "free.txt");
    Edit(1, "still-gone");
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{2}, kCheckWaitMs);
    QCOMPARE(reported[1].failing.size(), std::size_t(rows));
    QVERIFY(RedRows().endsWith("r."));
  }

  // Every kind of change, made while a large list is checked: the check under way is stopped
  // and let go before the change writes, so that the change finds the names unpinned (and
  // rewrites them in place), and the one outcome reported is that of the list after the change.
  void aChangeLetsTheCheckUnderWayGoFirst() {
    std::vector<std::string> paths =
        GonePaths(4 * static_cast<int>(NameChecker::kRowsCheckedAtOnce), ".txt");
    CreateFile("here-7.txt");
    paths.push_back(PathOf("here-7.txt"));
    const auto click = [](QPushButton* TF1::*button) {
      return [button](TF1& form) { QTest::mouseClick(form.*button, Qt::LeftButton); };
    };
    struct Change {
      const char* what;
      std::function<void(TF1&)> make;
    };
    const Change changes[] = {
        // The panel.
        {"delete matched", click(&TF1::Button1)},
        {"clear", click(&TF1::Button2)},
        {"number in front", click(&TF1::Button3)},
        {"number at end", click(&TF1::Button4)},
        {"apply", click(&TF1::Button5)},
        {"revert", click(&TF1::Button6)},
        {"replace", click(&TF1::Button7)},
        {"delete digits", click(&TF1::Button8)},
        {"insert in front", click(&TF1::Button9)},
        {"insert at end", click(&TF1::Button10)},
        // The grid.
        {"edit in place",
         [](TF1& form) {
           QAbstractItemModel* model = form.Grid1->model();
           QVERIFY(model->setData(model->index(2, NewNameColumn), QString("edited.txt")));
         }},
        {"sort by the header",
         [](TF1& form) {
           QHeaderView* header = form.Grid1->horizontalHeader();
           const int x = header->sectionViewportPosition(NewNameColumn) + 100;
           QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                             QPoint(x, header->height() / 2));
         }},
        {"row dragged by its status cell",
         [](TF1& form) {
           QWidget* status = form.Grid1->verticalHeader()->viewport();
           const auto cell = [&](int row) {
             return QPoint(status->width() / 2,
                           form.Grid1->verticalHeader()->sectionViewportPosition(row - 1) + 11);
           };
           QTest::mousePress(status, Qt::LeftButton, {}, cell(1));
           QMouseEvent move(QEvent::MouseMove, cell(3), status->mapToGlobal(cell(3)),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
           QApplication::sendEvent(status, &move);
           QTest::mouseRelease(status, Qt::LeftButton, {}, cell(3));
         }},
        {"row deleted",
         [](TF1& form) {
           form.Grid1->setFocus();
           form.Grid1->setCurrentIndex(form.Grid1->model()->index(1, NewNameColumn));
           QTest::keyClick(form.Grid1, Qt::Key_Delete);
         }},
        // New rows.
        {"drop",
         [this](TF1& form) {
           std::unique_ptr<QMimeData> data(
               UriList(QUrl::fromLocalFile(folder_.filePath("dropped")).toEncoded() + "\r\n"));
           QVERIFY(DropAt(form, form.Grid1->geometry().center(), *data));
         }},
        {"paths given", [](TF1& form) { form.AddPaths({"/gone/given.txt"}); }},
    };
    BoxRecorder boxes;
    for (const Change& change : changes) {
      form_ = ShownForm();
      QVERIFY(form_);
      form_->Edit1->setText("x_");
      form_->Edit5->setText("x_");
      form_->Edit6->setText("y_");
      form_->Edit7->setText("x_");
      std::vector<NameCheck> reported;
      RecordChecks(reported);
      form_->AddPaths(paths);
      QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{1}, kCheckWaitMs);
      // A check of the list as it is now begins, and the change comes while it runs.
      QTest::mouseClick(form_->Button9, Qt::LeftButton);
      reported.clear();
      std::vector<bool> pinned;
      {
        const PinProbe probe(*form_, pinned);
        change.make(*form_);
      }
      QVERIFY2(!pinned.empty(), change.what);
      QVERIFY2(std::find(pinned.begin(), pinned.end(), true) == pinned.end(), change.what);

      QTRY_VERIFY2_WITH_TIMEOUT(!reported.empty(), change.what, kCheckWaitMs);
      QCOMPARE(Outcome(reported[0]), Outcome(CheckNewNames(form_->Grid1->List())));
      QTest::qWait(100);
      QVERIFY2(reported.size() == 1, change.what);
      form_.reset();  // before reported goes
    }
  }

  // A check that is done, its outcome on its way to the window, when the list changes: that
  // outcome is never reported, nor taken for the outcome of the check that follows, which reads
  // a snapshot of its own meanwhile.
  void anOutcomeOnItsWayWhenTheListChangesIsDropped() {
    std::vector<NameCheck> reported;
    RecordChecks(reported);
    std::vector<std::string> paths =
        GonePaths(4 * static_cast<int>(NameChecker::kRowsCheckedAtOnce));
    // Its new name is free after the first change and taken after the second.
    CreateFile("here.txt");
    CreateFile("x_here.txtx_");
    paths.push_back(PathOf("here.txt"));
    form_->AddPaths(paths);
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{1}, kCheckWaitMs);
    form_->Edit7->setText("x_");
    QTest::mouseClick(form_->Button9, Qt::LeftButton);
    // Long enough for the check to end and post its outcome, which waits for the event loop.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    QTest::mouseClick(form_->Button10, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{2}, kCheckWaitMs);
    QVERIFY(reported[1].failing.back().verdict == RowVerdict::TargetTaken);
    QCOMPARE(Outcome(reported[1]), Outcome(CheckNewNames(form_->Grid1->List())));
    QTest::qWait(100);
    QCOMPARE(reported.size(), std::size_t{2});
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
