// The window says why: every red row and every "X" cell gives its reason and the file's current
// name and folder as a tooltip (and the same words to assistive tools), the first status panel
// shows its whole text, its counts read as English and Korean do, and the apply's box says how
// many renames failed. On real folders, with the journals in a folder of the test's own.

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/ApplyRunner.h"
#include "app/StatusBar.h"
#include "window_test_support.h"

using namespace varnel;
using varnel::test::BoxRecorder;

namespace {

// The texts made while it lives are English.
struct InEnglish {
  InEnglish() { UseLanguage(Language::English); }
  ~InEnglish() { UseLanguage(Language::Korean); }
};

// A name that reads as markup, where the system allows one.
#ifdef _WIN32
const QString kMarkupName = "i.txt";
#else
const QString kMarkupName = "<b>i.txt";
#endif

// A tooltip as the user reads it, markup or not.
QString AsRead(const QString& tip) {
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

}  // namespace

class WindowReasonsTest : public varnel::test::WindowTest {
  Q_OBJECT

 private:
  QTemporaryDir state_;
  std::unique_ptr<QTemporaryDir> folder_;

  QString Path(const QString& name) const { return folder_->filePath(name); }
  std::string Bytes(const QString& name) const {
    return QFile::encodeName(Path(name)).toStdString();
  }
  void Create(const QString& name) {
    QFile file(Path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(name.toUtf8()) > 0);
  }
  // Creates each file named and lists it; a name starting with "-" is listed but not created.
  void List(const QStringList& names) {
    std::vector<std::string> paths;
    for (const QString& name : names) {
      const QString file = name.startsWith('-') ? name.mid(1) : name;
      if (!name.startsWith('-') && !QFile::exists(Path(file))) Create(file);
      paths.push_back(Bytes(file));
    }
    window_->AddPaths(paths);
  }
  void Edit(int row, const QString& name) {
    QAbstractItemModel* model = window_->grid->model();
    QVERIFY(model->setData(model->index(row - 1, NewNameColumn), name));
  }
  // The folder of the listed files, as the list holds it.
  QString Folder() const {
    const std::string_view folder = window_->grid->List().Cells(FolderColumn, 1);
    return QString::fromUtf8(folder.data(), static_cast<int>(folder.size()));
  }
  // The description of a row, having checked that its name cell, its current-name cell and its
  // status cell show the same words as their tooltips.
  QString Reasons(int row) {
    const QAbstractItemModel* model = window_->grid->model();
    const QString description =
        model->index(row - 1, NewNameColumn).data(Qt::AccessibleDescriptionRole).toString();
    for (const QVariant& tip :
         {model->index(row - 1, NewNameColumn).data(Qt::ToolTipRole),
          model->index(row - 1, DiskNameColumn).data(Qt::ToolTipRole),
          model->headerData(row - 1, Qt::Vertical, Qt::ToolTipRole),
          model->headerData(row - 1, Qt::Vertical, Qt::AccessibleDescriptionRole)})
      if (AsRead(tip.toString()) != description) return "tooltips differ: " + tip.toString();
    return description;
  }
  QString Status() const { return window_->statusBar->PanelText(1); }

 private slots:
  void initTestCase() {
    QVERIFY(state_.isValid());
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
  }
  void init() {
    window_ = varnel::test::ShownWindow();
    QVERIFY(window_);
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  // Each verdict of the check, on a row of one list: its reason, then where its file is now.
  void everyRedRowSaysWhy() {
    Create("taken.txt");
    Create("taken2.txt");
    List({"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "-gone.txt", "f.txt", "a.txt", "h.txt",
          kMarkupName, "fine.txt"});
    const struct {
      int row;
      QString newName;
      QString reason;  // in English
    } rows[] = {
        {1, "taken.txt", "exists: another file has this name"},
        {2, "same.txt", ""},
        {3, "same.txt", "twice: row 2 has the same new name"},
        {4, "x/y", "would hold /"},
        {5, "..", "\"..\" names a folder, not a file"},
        {6, "gone2.txt", "no such file"},
        {7, QString(300, 'x'), "name too long"},
        {8, "a2.txt", "twice: row 1 renames the same file"},
        {9, "a.txt", "exists: the file of row 1 cannot give up this name"},
        {10, "taken2.txt", "exists: another file has this name"},
        {11, "fine2.txt", ""},
    };
    const InEnglish english;
    for (const auto& row : rows) Edit(row.row, row.newName);
    for (const auto& row : rows) {
      const std::string_view disk = window_->grid->List().Cells(DiskNameColumn, row.row);
      const QString name = QString::fromUtf8(disk.data(), static_cast<int>(disk.size()));
      const QString expected =
          row.reason.isEmpty() ? QString()
                               : row.reason + "\nCurrent name: " + name + "\nFolder: " + Folder();
      QCOMPARE(Reasons(row.row), expected);
    }
    QCOMPARE(Status(), QString("9 of 11 names would fail: 3 exist, 2 twice, 3 refused, 1 gone"));
  }

  void theReasonsAreKoreanInKorean() {
    Create("taken.txt");
    List({"a.txt", "b.txt"});
    Edit(1, "taken.txt");
    QCOMPARE(Reasons(1),
             "이미 있음: 다른 파일이 이 이름을 가짐\n현재 이름: a.txt\n폴더: " + Folder());
    QCOMPARE(Status(), QString("2개 중 1개 실패 예정: 이미 있음 1"));
  }

  // Counts agree with their number: one exists, two exist, of one name, of two names.
  void countsReadAsEnglish() {
    const InEnglish english;
    Create("taken.txt");
    Create("taken2.txt");
    List({"a.txt"});
    Edit(1, "taken.txt");
    QCOMPARE(Status(), QString("1 of 1 name would fail: 1 exists"));
    List({"b.txt"});
    Edit(2, "taken2.txt");
    QCOMPARE(Status(), QString("2 of 2 names would fail: 2 exist"));
    window_->clearListButton->click();
    List({"-gone.txt"});
    QCOMPARE(Status(), QString("1 of 1 name would fail: 1 gone"));
  }

  // After an apply: the "X" cells say what the system answered, and where a file was left.
  void everyXCellSaysWhy() {
#ifdef _WIN32
    QSKIP("moving a file aside while the apply runs is for Linux for now");
#endif
    // The three names turn round (a -> c, b -> a, c -> b). As c's rename begins, another
    // program moves c away, so that a's file, parked under a temporary name, finds its own old
    // name taken by b's file and stays where it is.
    List({"a", "b", "c", "p.txt", "r.txt"});
    Edit(1, "c");
    Edit(2, "a");
    Edit(3, "b");
    Edit(4, "q.txt");
    Edit(5, "p.txt");  // waits for p.txt, which then cannot move
    const std::string c = Bytes("c"), aside = Bytes("c-aside"), q = Bytes("q.txt");
    SetApplyRowHook([&](int row) {
      if (row == 3) std::rename(c.c_str(), aside.c_str());
      if (row == 4) std::ofstream(q) << "another";  // q.txt is taken as p.txt's turn comes
    });
    BoxRecorder boxes;
    {
      const InEnglish english;
      window_->applyButton->click();
      SetApplyRowHook({});
      QCOMPARE(boxes.Texts(), QStringList{"The new names have been applied.\n"
                                          "4 of 5 renames failed; their rows are marked X."});
      QCOMPARE(Status(), QString("4 of 5 renames failed (X), 1 file left at a temporary name"));
      QCOMPARE(Reasons(1),
               "X: left at .varnel-tmp-1: its old name was taken\n"
               "Current name: .varnel-tmp-1\nFolder: " +
                   Folder());
      QCOMPARE(Reasons(2), QString());
      QCOMPARE(Reasons(3), "X: no such file\nCurrent name: c\nFolder: " + Folder());
      QCOMPARE(Reasons(4),
               "X: exists: another file has this name\nCurrent name: p.txt\nFolder: " + Folder());
      QCOMPARE(Reasons(5),
               "X: exists: the file of row 4 cannot give up this name\nCurrent name: r.txt\n"
               "Folder: " +
                   Folder());
    }
    // The reason goes with its file when the rows are moved. A sort leaves the marks at their
    // row numbers: a mark that another file now stands beside says only where it came from.
    QVERIFY(window_->grid->model()->moveRows({}, 3, 1, {}, 0));  // p.txt's row to the top
    QCOMPARE(Reasons(1).section('\n', 0, 0), QString("X: 이미 있음: 다른 파일이 이 이름을 가짐"));
    window_->grid->model()->sort(NewNameColumn, Qt::AscendingOrder);  // a, b, c, p.txt, q.txt
    QCOMPARE(window_->grid->List().Cells(DiskNameColumn, 1), "a");
    QCOMPARE(Reasons(1).section('\n', 0, 0),
             QString("X: 마지막 적용 때 이 자리에 있던 파일의 표시"));
    QCOMPARE(window_->grid->List().Cells(DiskNameColumn, 4), "r.txt");
    QCOMPARE(Reasons(4).section('\n', 0, 0),
             QString("X: 이미 있음: 5행의 파일이 이 이름을 비우지 못함"));
    QCOMPARE(window_->grid->List().Cells(DiskNameColumn, 5), "p.txt");
    QCOMPARE(Reasons(5).section('\n', 0, 0), QString("X: 이미 있음: 다른 파일이 이 이름을 가짐"));
  }

  // A first line that says whether any file was renamed, and the count of the failed renames
  // below it, the unchanged row not counted.
  void theApplyBoxTellsFailures() {
    Create("taken.txt");
    List({"m.txt", "n.txt"});
    Edit(1, "m2.txt");
    Edit(2, "n2.txt");
    BoxRecorder boxes;
    window_->applyButton->click();
    QCOMPARE(boxes.Texts(), QStringList{"파일명 변경을 완료했습니다."});
    QVERIFY(QFile::exists(Path("m2.txt")));

    Edit(1, "taken.txt");
    window_->applyButton->click();
    QCOMPARE(boxes.Texts().last(), QString("파일명을 바꾸지 못했습니다.\n"
                                           "1개 중 1개의 이름을 바꾸지 못했습니다. 해당 행에 X "
                                           "표시가 있습니다."));
    const InEnglish english;
    window_->applyButton->click();
    QCOMPARE(boxes.Texts().last(), QString("No file was renamed.\n"
                                           "1 of 1 renames failed; its row is marked X."));
    QCOMPARE(window_->grid->model()->headerData(0, Qt::Vertical).toString(), QString("X"));
  }

  // The first panel takes the width the window gains; the clock keeps its width at the right
  // end; the whole text shows as a tooltip over the first panel.
  void theFirstStatusPanelGrowsAndShowsItsWholeText() {
    StatusBar& bar = *window_->statusBar;
    QCOMPARE(bar.CreditRect(), QRect(0, 0, 243, 19));
    QCOMPARE(bar.ClockRect(), QRect(243, 0, 329, 19));
    window_->resize(800, 640);
    QTRY_COMPARE(bar.width(), 800);
    QCOMPARE(bar.CreditRect(), QRect(0, 0, 471, 19));
    QCOMPARE(bar.ClockRect(), QRect(471, 0, 329, 19));

    List({"-gone1", "-gone2"});
    const QPoint at(400, 9);
    QHelpEvent help(QEvent::ToolTip, at, bar.mapToGlobal(at));
    QApplication::sendEvent(&bar, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), bar.PanelText(1));
    QCOMPARE(QToolTip::text(), QString("2개 중 2개 실패 예정: 파일 없음 2"));
    QToolTip::hideText();
  }

  // A notice longer than the first panel's share takes the room the clock's time leaves; the
  // clock keeps its time whole.
  void aLongStatusTextFitsBesideTheClock() {
    Create("taken");
    List({"a", "b", "c", "-gone"});
    const InEnglish english;
    Edit(1, "taken");
    Edit(2, "x/y");
    Edit(3, "x/z");
    Edit(4, "gone2");
    const StatusBar& bar = *window_->statusBar;
    QCOMPARE(bar.PanelText(1), QString("4 of 4 names would fail: 1 exists, 2 refused, 1 gone"));
    const QFontMetrics metrics = bar.fontMetrics();
    QVERIFY(metrics.horizontalAdvance(bar.PanelText(1)) + 12 <= bar.CreditRect().width());
    QVERIFY(metrics.horizontalAdvance(bar.PanelText(2)) + 12 + bar.SizeGrip()->width() <=
            bar.ClockRect().width());
    QCOMPARE(bar.CreditRect().right() + 1, bar.ClockRect().left());
    varnel::test::PanelButton(*window_, "revertButton")->click();
    QCOMPARE(bar.CreditRect(), QRect(0, 0, 243, 19));  // the look at start again
  }

  // Enter in a field runs its button, as a click would.
  void enterInAFieldRunsItsButton() {
    List({"ab.txt"});
    using Field = QLineEdit* MainWindow::*;
    const struct {
      Field field;
      QString text;
      Field other;  // set beforehand, or null
      QString otherText;
      QString name;  // the new name after
    } cases[] = {
        {&MainWindow::deleteFindEdit, "b", nullptr, {}, "a.txt"},
        {&MainWindow::replaceFindEdit, "a", &MainWindow::replaceWithEdit, "z", "z.txt"},
        {&MainWindow::replaceWithEdit, "y", &MainWindow::replaceFindEdit, "z", "y.txt"},
        {&MainWindow::insertTextEdit, "1_", nullptr, {}, "1_y.txt"},
    };
    BoxRecorder boxes;
    for (const auto& c : cases) {
      if (c.other) (window_.get()->*c.other)->setText(c.otherText);
      QLineEdit* field = window_.get()->*c.field;
      field->setFocus();
      field->setText(c.text);
      QTest::keyClick(field, Qt::Key_Return);
      QCOMPARE(window_->grid->List().Cells(NewNameColumn, 1), c.name.toStdString());
    }
    QCOMPARE(boxes.Texts(), (QStringList{"삭제완료", "바꾸기 완료", "바꾸기 완료"}));
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowReasonsTest)
#include "window_reasons_test.moc"
