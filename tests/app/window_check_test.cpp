// The window tells before the apply which names would fail: their rows drawn in red and a count
// with the reasons in the first status panel, taken afresh after every change of the list, and
// after an apply how many renames failed.

#include <QAbstractItemModel>
#include <QColor>
#include <QHeaderView>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "app/NameChecker.h"
#include "app/StatusBar.h"
#include "window_test_support.h"

using namespace varnel;
using varnel::test::BoxRecorder;
using varnel::test::DropAt;
using varnel::test::ShownWindow;
using varnel::test::UriList;

namespace {

// Notes whether the list's names are pinned as a change of the list begins to write (after the
// window has heard of it), after the model's announcements of what it wrote, and as the apply
// locks the clear button before it reads the list.
class PinProbe : public QObject {
 public:
  PinProbe(MainWindow& window, std::vector<bool>& pinned) : window_(window), pinned_(pinned) {
    QAbstractItemModel* model = window.grid->model();
    const auto note = [this] { Note(); };
    connect(window.grid, &FileGrid::listAboutToChange, this, note);
    connect(model, &QAbstractItemModel::dataChanged, this, note);
    connect(model, &QAbstractItemModel::rowsInserted, this, note);
    connect(model, &QAbstractItemModel::rowsRemoved, this, note);
    connect(model, &QAbstractItemModel::rowsMoved, this, note);
    window.clearListButton->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange && !window_.clearListButton->isEnabled()) Note();
    return false;
  }

 private:
  void Note() { pinned_.push_back(window_.grid->List().NamesPinned()); }

  MainWindow& window_;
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
    QVERIFY(DropAt(*window_, window_->grid->geometry().center(), *data));
  }
  void CreateFile(const QString& name) {
    QFile file(folder_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  QModelIndex NameCell(int row) const {
    return window_->grid->model()->index(row - 1, NewNameColumn);
  }
  void Edit(int row, const QString& name) {
    QVERIFY(window_->grid->model()->setData(NameCell(row), name));
  }
  // One letter per data row: 'r' for a name drawn in red, '.' for one in the usual colour.
  QString RedRows() const {
    QString marks;
    for (int row = 1; row < window_->grid->List().RowCount(); ++row)
      marks +=
          NameCell(row).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red) ? 'r' : '.';
    return marks;
  }
  QString Status() const { return window_->statusBar->PanelText(1); }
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
    connect(window_->findChild<NameChecker*>(), &NameChecker::checked, window_.get(),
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
    varnel::test::PanelButton(*window_, "deleteDigitsButton")
        ->click();  // a1.txt and a2.txt both become a.txt
    QCOMPARE(RedRows(), QString(".r."));
    QCOMPARE(Status(), QString("3개 중 1개 실패 예정: 중복 1"));

    {
      const InEnglish english;
      Edit(3, "c.txt");  // a file outside the batch
      QCOMPARE(Status(), QString("2 of 3 names would fail: 1 exists, 1 twice"));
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

    varnel::test::PanelButton(*window_, "revertButton")->click();  // revert
    QCOMPARE(RedRows(), QString(".."));

    Edit(2, "e.txt");
    QCOMPARE(RedRows(), QString(".r"));
    window_->grid->model()->sort(NewNameColumn, Qt::AscendingOrder);  // e.txt, x.txt
    QCOMPARE(NameCell(1).data().toString(), QString("e.txt"));
    QCOMPARE(RedRows(), QString("r."));
    QVERIFY(window_->grid->model()->moveRows({}, 1, 1, {}, 0));  // x.txt, e.txt
    QCOMPARE(RedRows(), QString(".r"));

    window_->grid->setFocus();
    window_->grid->setCurrentIndex(NameCell(2));
    QTest::keyClick(window_->grid, Qt::Key_Delete);
    QCOMPARE(RedRows(), QString("."));

    QVERIFY(QFile::remove(folder_.filePath("x.txt")));
    varnel::test::PanelButton(*window_, "revertButton")->click();
    QCOMPARE(RedRows(), QString("r"));
    QCOMPARE(Status(), QString("1개 중 1개 실패 예정: 파일 없음 1"));
  }

  // A large list is checked away from the window's thread; the outcome shows when it is there.
  void aLargeListIsCheckedWithoutWaiting() {
    const int rows = static_cast<int>(NameChecker::kRowsCheckedAtOnce) + 1;
    const std::vector<std::string> paths = GonePaths(rows);
    window_->AddPaths(paths);
    // Every count with its thousands separators: "5,001".
    const QString gone = QString("%1개 중 %1개 실패 예정: 파일 없음 %1")
                             .arg(QLocale(QLocale::English).toString(rows));
    QTRY_COMPARE_WITH_TIMEOUT(Status(), gone, kCheckWaitMs);
    QCOMPARE(RedRows(), QString(rows, 'r'));
    window_->clearListButton->click();  // clear: one row, checked at once
    QCOMPARE(RedRows(), QString("."));
    window_->AddPaths(paths);
    QTRY_COMPARE_WITH_TIMEOUT(Status(), gone, kCheckWaitMs);
  }

  // The list is cleared, filled and finally the window closed while a large check is under way,
  // reading the list's names as they were: the outcome is the latest list's, and nothing the
  // check reads goes before it is done.
  void theListChangesAndEndsWhileALargeListIsChecked() {
    const int rows = static_cast<int>(NameChecker::kRowsCheckedAtOnce) + 1;
    const std::vector<std::string> paths = GonePaths(rows, QString(40, 'x'));
    window_->AddPaths(paths);
    window_->clearListButton->click();
    window_->AddPaths(paths);
    window_->AddPaths({"/only/one/more"});
    QTRY_COMPARE_WITH_TIMEOUT(Status(),
                              QString("%1개 중 %1개 실패 예정: 파일 없음 %1")
                                  .arg(QLocale(QLocale::English).toString(rows + 1)),
                              kCheckWaitMs);
    window_->clearListButton->click();
    window_->AddPaths(paths);
    window_.reset();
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
    window_->AddPaths(GonePaths(rows));
    window_->AddPaths({PathOf("mover.txt")});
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
    const auto click = [](const char* button) {
      return [button](MainWindow& window) {
        QTest::mouseClick(varnel::test::PanelButton(window, button), Qt::LeftButton);
      };
    };
    struct Change {
      const char* what;
      std::function<void(MainWindow&)> make;
    };
    const Change changes[] = {
        // The panel.
        {"delete matched", click("deleteButton")},
        {"clear", click("clearListButton")},
        {"number in front", click("numberFrontButton")},
        {"number at end", click("numberEndButton")},
        {"apply", click("applyButton")},
        {"revert", click("revertButton")},
        {"replace", click("replaceButton")},
        {"delete digits", click("deleteDigitsButton")},
        {"insert in front", click("insertFrontButton")},
        {"insert at end", click("insertEndButton")},
        // The grid.
        {"edit in place",
         [](MainWindow& window) {
           QAbstractItemModel* model = window.grid->model();
           QVERIFY(model->setData(model->index(2, NewNameColumn), QString("edited.txt")));
         }},
        {"sort by the header",
         [](MainWindow& window) {
           QHeaderView* header = window.grid->horizontalHeader();
           const int x = header->sectionViewportPosition(NewNameColumn) + 100;
           QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                             QPoint(x, header->height() / 2));
         }},
        {"row dragged by its status cell",
         [](MainWindow& window) {
           QWidget* status = window.grid->verticalHeader()->viewport();
           const auto cell = [&](int row) {
             return QPoint(status->width() / 2,
                           window.grid->verticalHeader()->sectionViewportPosition(row - 1) + 11);
           };
           QTest::mousePress(status, Qt::LeftButton, {}, cell(1));
           QMouseEvent move(QEvent::MouseMove, cell(3), status->mapToGlobal(cell(3)), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
           QApplication::sendEvent(status, &move);
           QTest::mouseRelease(status, Qt::LeftButton, {}, cell(3));
         }},
        {"row deleted",
         [](MainWindow& window) {
           window.grid->setFocus();
           window.grid->setCurrentIndex(window.grid->model()->index(1, NewNameColumn));
           QTest::keyClick(window.grid, Qt::Key_Delete);
         }},
        // New rows.
        {"drop",
         [this](MainWindow& window) {
           std::unique_ptr<QMimeData> data(
               UriList(QUrl::fromLocalFile(folder_.filePath("dropped")).toEncoded() + "\r\n"));
           QVERIFY(DropAt(window, window.grid->geometry().center(), *data));
         }},
        {"paths given", [](MainWindow& window) { window.AddPaths({"/gone/given.txt"}); }},
    };
    BoxRecorder boxes;
    for (const Change& change : changes) {
      window_ = ShownWindow();
      QVERIFY(window_);
      window_->deleteFindEdit->setText("x_");
      window_->replaceFindEdit->setText("x_");
      window_->replaceWithEdit->setText("y_");
      window_->insertTextEdit->setText("x_");
      std::vector<NameCheck> reported;
      RecordChecks(reported);
      window_->AddPaths(paths);
      QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{1}, kCheckWaitMs);
      // A check of the list as it is now begins, and the change comes while it runs.
      QTest::mouseClick(varnel::test::PanelButton(*window_, "insertFrontButton"), Qt::LeftButton);
      reported.clear();
      std::vector<bool> pinned;
      {
        const PinProbe probe(*window_, pinned);
        change.make(*window_);
      }
      QVERIFY2(!pinned.empty(), change.what);
      QVERIFY2(std::find(pinned.begin(), pinned.end(), true) == pinned.end(), change.what);

      QTRY_VERIFY2_WITH_TIMEOUT(!reported.empty(), change.what, kCheckWaitMs);
      QCOMPARE(Outcome(reported[0]), Outcome(CheckNewNames(window_->grid->List())));
      QTest::qWait(100);
      QVERIFY2(reported.size() == 1, change.what);
      window_.reset();  // before reported goes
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
    window_->AddPaths(paths);
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{1}, kCheckWaitMs);
    window_->insertTextEdit->setText("x_");
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertFrontButton"), Qt::LeftButton);
    // Long enough for the check to end and post its outcome, which waits for the event loop.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    QTest::mouseClick(varnel::test::PanelButton(*window_, "insertEndButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(reported.size(), std::size_t{2}, kCheckWaitMs);
    QVERIFY(reported[1].failing.back().verdict == RowVerdict::TargetTaken);
    QCOMPARE(Outcome(reported[1]), Outcome(CheckNewNames(window_->grid->List())));
    QTest::qWait(100);
    QCOMPARE(reported.size(), std::size_t{2});
  }

  void afterAnApplyTheStatusCountsTheFailedRenamesUntilTheNextChange() {
    DropFiles({"p.txt", "q.txt"});
    CreateFile("taken.txt");
    Edit(1, "taken.txt");
    Edit(2, "r.txt");
    BoxRecorder boxes;
    window_->applyButton->click();
    QCOMPARE(boxes.Texts(),
             QStringList{"파일명 변경을 완료했습니다.\n2개 중 1개의 이름을 바꾸지 못했습니다. "
                         "해당 행에 X 표시가 있습니다."});
    QCOMPARE(Status(), QString("2개 중 1개 이름 바꾸기 실패 (X)"));
    QCOMPARE(RedRows(), QString("r."));

    Edit(2, "s.txt");
    QCOMPARE(Status(), QString("2개 중 1개 실패 예정: 이미 있음 1"));
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowCheckTest)
#include "window_check_test.moc"
