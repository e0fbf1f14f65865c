// What a screen reader is told of the window, asked through QAccessible as the accessibility
// bridge asks it: each control's role and name in both languages, the grid as a table of the
// columns on view, the reasons of red rows, and the status bar's message as it changes.

// The recording bridge below is a plugin linked into this program.
#define QT_STATICPLUGIN

#include <QAccessible>
#include <QAccessibleBridge>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "app/CaptionBar.h"
#include "app/ApplyRunner.h"
#include "app/CaptionButton.h"
#include "app/GridAccessible.h"
#include "app/StatusBar.h"
#include "window_test_support.h"

using namespace varnel;
using varnel::test::InLanguage;

Q_DECLARE_METATYPE(varnel::Language)

namespace {

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// Every event the window sends on to the accessibility bridges, as the AT-SPI bridge would
// receive it, from the start of the program; built into this test as a bridge of its own.
std::vector<std::pair<QAccessible::Event, const QObject*>> sentEvents;

int EventsSent(QAccessible::Event type, const QObject* object) {
  return static_cast<int>(
      std::count(sentEvents.begin(), sentEvents.end(), std::pair{type, object}));
}

class RecordingBridge : public QAccessibleBridge {
 public:
  void setRootObject(QAccessibleInterface*) override {}
  void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
    sentEvents.emplace_back(event->type(), event->object());
  }
};

}  // namespace

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "window_access_bridge.json")
 public:
  // Qt keeps the bridge to the end and never deletes it.
  QAccessibleBridge* create(const QString&) override {
    static RecordingBridge bridge;
    return &bridge;
  }
};

Q_IMPORT_PLUGIN(RecordingBridgePlugin)

namespace {

struct Control {
  const char* what;
  std::function<QObject*(MainWindow&)> object;
  QAccessible::Role role;
  QString korean, english;  // the name; empty where it is not a translated text
};

template <typename T>
std::function<QObject*(MainWindow&)> Member(T* MainWindow::*member) {
  return [member](MainWindow& window) { return window.*member; };
}

const QString kTitle = QStringLiteral("Varnel " VARNEL_VERSION);

// clang-format off
const Control kControls[] = {
    // The frame.
    {"window", [](MainWindow& w) { return &w; }, QAccessible::Window, kTitle, kTitle},
    {"caption bar", Member(&MainWindow::captionBar), QAccessible::Client, kTitle, kTitle},
    {"application button", Member(&MainWindow::aboutButton), QAccessible::Button,
     "Varnel 정보", "About Varnel"},
    {"minimise", [](MainWindow& w) { return w.captionBar->MinimiseButton(); },
     QAccessible::Button, "최소화", "Minimise"},
    {"maximise", [](MainWindow& w) { return w.captionBar->MaximiseButton(); },
     QAccessible::Button, "최대화", "Maximise"},
    {"close", [](MainWindow& w) { return w.captionBar->CloseButton(); }, QAccessible::Button,
     "닫기", "Close"},
    {"grid", Member(&MainWindow::grid), QAccessible::Table, "파일 목록", "Files"},
    // Fields named by the label beside them.
    {"delete's find", Member(&MainWindow::deleteFindEdit), QAccessible::EditableText,
     "찾을 문자열", "Find"},
    {"replace's find", Member(&MainWindow::replaceFindEdit), QAccessible::EditableText,
     "찾을 문자열", "Find"},
    {"replace by", Member(&MainWindow::replaceWithEdit), QAccessible::EditableText,
     "바꿀 문자열", "Replace by"},
    {"insert", Member(&MainWindow::insertTextEdit), QAccessible::EditableText,
     "삽입 문자열", "Insert"},
    {"digits", Member(&MainWindow::digitsCombo), QAccessible::ComboBox, "숫자 자리수", "Digits"},
    // Three fields under one label.
    {"prefix", Member(&MainWindow::numberPrefixEdit), QAccessible::EditableText, "접두사", "Prefix"},
    {"start", Member(&MainWindow::numberStartEdit), QAccessible::EditableText, "시작 번호", "Number"},
    {"suffix", Member(&MainWindow::numberSuffixEdit), QAccessible::EditableText, "접미사", "Suffix"},
    // Buttons and check boxes say their captions.
    {"delete", [](MainWindow& w) -> QObject* { return test::PanelButton(w, "deleteButton"); },
     QAccessible::Button, "삭제 하기", "Delete"},
    {"apply", Member(&MainWindow::applyButton), QAccessible::Button, "바꾼 파일명 적용",
     "Apply names"},
    {"number at dot", Member(&MainWindow::numberAtDotCheck), QAccessible::CheckBox,
     "확장자 있을 시 . 기준으로 붙이기", "Number at the extension's dot"},
};
// clang-format on

}  // namespace

class WindowAccessTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsSayWhatTheyAre_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("Korean") << Language::Korean;
    QTest::newRow("English") << Language::English;
  }
  void controlsSayWhatTheyAre() {
    QFETCH(Language, language);
    const InLanguage chosen(language);
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    for (const Control& control : kControls) {
      QAccessibleInterface* iface = Accessible(control.object(*window));
      QVERIFY2(iface, control.what);
      QVERIFY2(iface->role() == control.role,
               qPrintable(QString("%1: role %2").arg(control.what).arg(iface->role())));
      QCOMPARE(iface->text(QAccessible::Name),
               language == Language::Korean ? control.korean : control.english);
    }
    // Every control the keyboard reaches has a name, listed above or not.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible()) continue;
      QVERIFY2(!Accessible(widget)->text(QAccessible::Name).isEmpty(),
               qPrintable(widget->objectName()));
    }
    // The find fields say what their patterns may hold; the digits, what is chosen.
    QCOMPARE(Accessible(window->deleteFindEdit)->text(QAccessible::Description),
             window->wildcardLabel->text());
    QCOMPARE(Accessible(window->digitsCombo)->text(QAccessible::Value), QString("000"));
    // No label takes a mnemonic: none of the captions shows one.
    for (QLabel* label : window->panel->findChildren<QLabel*>())
      QVERIFY2(!label->text().contains('&'), qPrintable(label->objectName()));
  }

  // Pressed by a screen reader, the application button does what its name says; the window menu
  // it names as a key away.
  void theApplicationButtonSaysWhatAPressDoes() {
    const InLanguage english(Language::English);
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    QAccessibleInterface* button = Accessible(window->aboutButton);
    QCOMPARE(button->text(QAccessible::Description), QString("Menu key or Shift+F10: window menu"));
    varnel::test::BoxRecorder boxes;
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(boxes.boxes.size(), std::size_t{1});
    QVERIFY(boxes.Texts().first().startsWith(kTitle + "\n"));
  }

  // The digits list offers its choices as Qt's own drop-down lists do: a list as its one child.
  void theDigitsListOffersItsChoices() {
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    QAccessibleInterface* box = Accessible(window->digitsCombo);
    QCOMPARE(box->childCount(), 1);
    QAccessibleInterface* list = box->child(0);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(box->indexOfChild(list), 0);
    QStringList choices;
    for (int i = 0; i < list->childCount(); ++i) choices << list->child(i)->text(QAccessible::Name);
    QCOMPARE(choices, (QStringList{"0", "00", "000", "0000"}));
  }

  void theMaximiseButtonSaysWhatAPressDoes() {
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    QAccessibleInterface* button = Accessible(window->captionBar->MaximiseButton());
    QCOMPARE(button->text(QAccessible::Name), QString("최대화"));
    window->showMaximized();
    QTRY_COMPARE(button->text(QAccessible::Name), QString("이전 크기로"));
    window->showNormal();
    QTRY_COMPARE(button->text(QAccessible::Name), QString("최대화"));
  }

  // Qt's own table would have five columns here, the folders and the names at intake among them.
  void theGridShowsOnlyTheColumnsOnView_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("Korean") << Language::Korean << QStringList{"상태", "파일명"};
    QTest::newRow("English") << Language::English << QStringList{"Status", "File name"};
  }
  void theGridShowsOnlyTheColumnsOnView() {
    QFETCH(Language, language);
    QFETCH(QStringList, headers);
    const InLanguage chosen(language);
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    QTemporaryDir folder;
    window->AddPaths(
        {(folder.path() + "/a.txt").toStdString(), (folder.path() + "/b.txt").toStdString()});
    FileGrid& grid = *window->grid;
    grid.ChangeList([&grid] { grid.List().SetCells(StatusColumn, 2, "X"); });

    QAccessibleInterface* table = Accessible(&grid);
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->columnCount(), 2);
    QCOMPARE(cells->rowCount(), 2);
    QCOMPARE(table->childCount(), 3 * 2);
    QStringList shown;
    for (int column = 0; column < 2; ++column) {
      shown << cells->columnDescription(column);
      QAccessibleInterface* header = table->child(column);
      QCOMPARE(header->role(), QAccessible::ColumnHeader);
      QCOMPARE(header->text(QAccessible::Name), cells->columnDescription(column));
    }
    QCOMPARE(shown, headers);
    // Each cell is where its table says, names its column's header and says its text.
    const QString texts[2][2] = {{"", "a.txt"}, {"X", "b.txt"}};
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 2; ++column) {
        QAccessibleInterface* cell = cells->cellAt(row, column);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), texts[row][column]);
        QCOMPARE(table->indexOfChild(cell), (row + 1) * 2 + column);
        QCOMPARE(table->child((row + 1) * 2 + column), cell);
        QCOMPARE(cell->parent(), table);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QCOMPARE(place->rowIndex(), row);
        QCOMPARE(place->columnIndex(), column);
        QCOMPARE(place->columnHeaderCells().value(0), table->child(column));
        QVERIFY(table->rect().contains(cell->rect().center()));
        QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
      }
    }
    // Nothing anywhere in the table says a folder.
    for (int child = 0; child < table->childCount(); ++child)
      QVERIFY(!table->child(child)->text(QAccessible::Name).contains(folder.path()));
    // The current cell is the one Qt's focus event names, counted among the columns on view.
    grid.SetCurrentRow(2);
    QAccessibleInterface* current = table->child(GridChildIndex(grid, grid.currentIndex()));
    QVERIFY(current->state().focused);
    QCOMPARE(current->text(QAccessible::Name), QString("b.txt"));
    QVERIFY(current->state().editable);
    QVERIFY(!cells->cellAt(0, 1)->state().focused);

    // A column brought into view is told of, in its place.
    grid.setColumnHidden(FolderColumn, false);
    QCOMPARE(cells->columnCount(), 3);
    QCOMPARE(cells->cellAt(0, 2)->text(QAccessible::Name), folder.path() + "/");
    QCOMPARE(GridChildIndex(grid, grid.model()->index(0, FolderColumn)), 1 * 3 + 2);
    QCOMPARE(GridChildIndex(grid, grid.model()->index(0, IntakeNameColumn)), -1);
  }

  // The rows with a selected cell on view are the table's selected rows, as Delete takes them.
  void theSelectedRowsAreTold() {
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    window->AddPaths({"/d/a", "/d/b", "/d/c", "/d/d", "/d/e"});
    FileGrid& grid = *window->grid;
    QAbstractItemModel& model = *grid.model();
    QItemSelectionModel& selection = *grid.selectionModel();
    for (int row : {0, 2, 3})
      selection.select(model.index(row, NewNameColumn), QItemSelectionModel::Select);
    QAccessibleTableInterface* table = Accessible(&grid)->tableInterface();
    QCOMPARE(table->selectedRowCount(), 3);
    QCOMPARE(table->selectedRows(), (QList<int>{0, 2, 3}));
    QVERIFY(table->isRowSelected(2));
    QVERIFY(!table->isRowSelected(1));
    // A selected cell of a hidden column is not on view; once its column is, its row counts.
    selection.select(model.index(4, FolderColumn), QItemSelectionModel::Select);
    QCOMPARE(table->selectedRowCount(), 3);
    grid.setColumnHidden(FolderColumn, false);
    QCOMPARE(table->selectedRows(), (QList<int>{0, 2, 3, 4}));
    QVERIFY(table->isRowSelected(4));
  }

  // A row whose name would fail says why, in the words of its tooltip; a row that would go
  // says nothing more than its name.
  void aFailingRowsCellsSayWhy() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    window->AddPaths({folder.filePath("a.txt").toStdString(), "/nowhere/b.txt"});
    FileGrid& grid = *window->grid;
    QAccessibleTableInterface* cells = Accessible(&grid)->tableInterface();
    QTRY_VERIFY_WITH_TIMEOUT(!cells->cellAt(1, 1)->text(QAccessible::Description).isEmpty(),
                             60000);  // the check runs on its own thread
    QCOMPARE(cells->cellAt(1, 1)->text(QAccessible::Description),
             grid.model()->index(1, NewNameColumn).data(Qt::ToolTipRole).toString());
    QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Description),
             cells->cellAt(1, 1)->text(QAccessible::Description));
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Description), QString());
  }

  void theStatusBarSaysItsMessageAndAnnouncesANewOne() {
    const InLanguage english(Language::English);
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    StatusBar& bar = *window->statusBar;
    QAccessibleInterface* iface = Accessible(&bar);
    QCOMPARE(iface->role(), QAccessible::StatusBar);
    QCOMPARE(iface->text(QAccessible::Name), bar.PanelText(1));
    QCOMPARE(iface->text(QAccessible::Value), bar.PanelText(2));
    QCOMPARE(iface->childCount(), 0);  // the size grip is the mouse's alone
    sentEvents.clear();

    QTemporaryDir folder;
    for (const char* name : {"a.txt", "b.txt"}) {
      QFile file(folder.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    window->AddPaths(
        {folder.filePath("a.txt").toStdString(), folder.filePath("b.txt").toStdString()});
    window->grid->ChangeList(
        [&window] { window->grid->List().SetCells(NewNameColumn, 2, "a.txt"); });
    QTRY_COMPARE(iface->text(QAccessible::Name), QString("1 of 2 names would fail: 1 exists"));
    QCOMPARE(EventsSent(QAccessible::NameChanged, &bar), 1);
    // The same message again is no news.
    bar.ShowNotice(bar.PanelText(1));
    QCOMPARE(EventsSent(QAccessible::NameChanged, &bar), 1);
    window->grid->ChangeList(
        [&window] { window->grid->List().SetCells(NewNameColumn, 2, "c.txt"); });
    QTRY_COMPARE(iface->text(QAccessible::Name), bar.PanelText(1));
    QVERIFY(iface->text(QAccessible::Name).startsWith("Varnel"));
    QCOMPARE(EventsSent(QAccessible::NameChanged, &bar), 2);
    // Each new message is said aloud; the credit coming back is not news.
    QCOMPARE(EventsSent(QAccessible::Alert, &bar), 1);
  }

  // An apply's count changes forty times a second: a screen reader is alerted at once and then
  // at most once a second, the last time to the count of that moment.
  void theStatusBarAlertsAtMostOnceASecond() {
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    StatusBar& bar = *window->statusBar;
    sentEvents.clear();
    QElapsedTimer clock;
    clock.start();
    for (int renamed = 1; renamed <= 60; ++renamed) {
      bar.ShowNotice(QString("%1 of 60 renamed").arg(renamed));
      QTest::qWait(ApplyRunner::kProgressIntervalMs);
    }
    const qint64 took = clock.elapsed();
    QTRY_VERIFY(EventsSent(QAccessible::Alert, &bar) >= 1 + took / StatusBar::kAlertIntervalMs);
    QTest::qWait(StatusBar::kAlertIntervalMs + 200);
    QVERIFY(EventsSent(QAccessible::Alert, &bar) <= 2 + took / StatusBar::kAlertIntervalMs);
    QCOMPARE(EventsSent(QAccessible::NameChanged, &bar), 60);
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowAccessTest)
#include "window_access_test.moc"
