// The window as the user first sees it: every control's name, kind, text, place and size, the
// tab order, the fonts, the frame and what a resize changes.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QToolButton>

#include "CaptionBar.h"
#include "CaptionButton.h"
#include "StatusBar.h"
#include "window_test_support.h"

using namespace varnel;

namespace {

QString TextOf(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* bar = qobject_cast<const CaptionBar*>(w)) return bar->Title();
  return {};
}

}  // namespace

class WindowLayoutTest : public varnel::test::WindowTest {
  Q_OBJECT

 private slots:

  void controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    auto row = [](const char* name, const char* kind, const QString& text, QRect geometry) {
      QTest::newRow(name) << QString::fromLatin1(kind) << text << geometry;
    };
    // The window's four areas, top to bottom, at 572 x 640.
    row("captionBar", "varnel::CaptionBar", "Varnel 1.7", {0, 0, 572, 29});
    row("grid", "varnel::FileGrid", "", {0, 29, 572, 339});
    row("panel", "QFrame", "", {0, 368, 572, 253});
    row("statusBar", "varnel::StatusBar", "", {0, 621, 572, 19});
    // The application button, on the caption bar.
    row("aboutButton", "QToolButton", "", {4, 4, 29, 22});
    // Controls that take the focus, on the panel.
    row("deleteFindEdit", "QLineEdit", "", {94, 33, 121, 20});
    row("deleteButton", "QPushButton", "삭제 하기", {221, 32, 70, 25});
    row("numberFrontButton", "QPushButton", "앞에 숫자 붙이기", {318, 64, 111, 25});
    row("digitsCombo", "QComboBox", "000", {321, 18, 64, 20});
    row("numberEndButton", "QPushButton", "뒤에 숫자 붙이기", {435, 64, 111, 25});
    row("numberStartEdit", "QLineEdit", "1", {449, 19, 45, 20});
    row("applyButton", "QPushButton", "바꾼 파일명 적용", {435, 210, 122, 25});
    row("numberPrefixEdit", "QLineEdit", "", {398, 19, 45, 20});
    row("numberSuffixEdit", "QLineEdit", "", {500, 18, 45, 20});
    row("revertButton", "QPushButton", "원본 파일명으로 되돌리기", {310, 159, 247, 25});
    row("replaceFindEdit", "QLineEdit", "", {94, 108, 121, 20});
    row("replaceWithEdit", "QLineEdit", "", {94, 135, 121, 20});
    row("replaceButton", "QPushButton", "바꾸기", {221, 133, 70, 25});
    row("insertFrontButton", "QPushButton", "앞에 삽입", {221, 173, 70, 25});
    row("insertEndButton", "QPushButton", "뒤에 삽입", {221, 202, 70, 25});
    row("insertTextEdit", "QLineEdit", "", {94, 174, 121, 20});
    row("numberAtDotCheck", "QCheckBox", "확장자 있을 시 . 기준으로 붙이기", {318, 101, 210, 17});
    row("insertAtDotCheck", "QCheckBox", "확장자 있을 시 . 기준으로 삽입", {19, 206, 196, 17});
    row("clearListButton", "QPushButton", "리스트 초기화", {310, 210, 95, 25});
    row("deleteDigitsButton", "QPushButton", "숫자 [0123456789] 삭제 하기", {12, 68, 169, 25});
    // Static texts and frames, on the panel.
    row("wildcardLabel", "QLabel", "찾을 문자열에  * ?  사용가능", {14, 9, 156, 12});
    row("deleteBevel", "QFrame", "", {12, 25, 285, 37});
    row("deleteFindLabel", "QLabel", "찾을 문자열", {19, 38, 64, 12});
    row("replaceBevel", "QFrame", "", {12, 103, 285, 59});
    row("replaceFindLabel", "QLabel", "찾을 문자열", {19, 112, 64, 12});
    row("replaceWithLabel", "QLabel", "바꿀 문자열", {19, 139, 64, 12});
    row("insertBevel", "QFrame", "", {12, 168, 285, 66});
    row("insertTextLabel", "QLabel", "삽입 문자열", {19, 179, 64, 12});
    row("numberBevel", "QFrame", "", {310, 10, 247, 115});
    row("digitsLabel", "QLabel", "숫자 자리수", {319, 42, 64, 12});
    row("numberPartsLabel", "QLabel", "Prefix     Number  Suffix", {398, 42, 136, 12});
  }

  void controls() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(TextOf(control), text);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
  }

  void fieldsCarryTheirNames() {
    MainWindow& f = *window_;
    const std::pair<QWidget*, const char*> fields[] = {
        {f.captionBar, "captionBar"}, {f.aboutButton, "aboutButton"},
        {f.grid, "grid"}, {f.panel, "panel"}, {f.statusBar, "statusBar"},
        {f.deleteFindEdit, "deleteFindEdit"}, {f.numberStartEdit, "numberStartEdit"}, {f.numberPrefixEdit, "numberPrefixEdit"}, {f.numberSuffixEdit, "numberSuffixEdit"},
        {f.replaceFindEdit, "replaceFindEdit"}, {f.replaceWithEdit, "replaceWithEdit"}, {f.insertTextEdit, "insertTextEdit"},
        {f.deleteButton, "deleteButton"}, {f.clearListButton, "clearListButton"}, {f.numberFrontButton, "numberFrontButton"},
        {f.numberEndButton, "numberEndButton"}, {f.applyButton, "applyButton"}, {f.revertButton, "revertButton"},
        {f.replaceButton, "replaceButton"}, {f.deleteDigitsButton, "deleteDigitsButton"}, {f.insertFrontButton, "insertFrontButton"},
        {f.insertEndButton, "insertEndButton"}, {f.digitsCombo, "digitsCombo"}, {f.numberAtDotCheck, "numberAtDotCheck"},
        {f.insertAtDotCheck, "insertAtDotCheck"}, {f.numberPartsLabel, "numberPartsLabel"}, {f.deleteFindLabel, "deleteFindLabel"},
        {f.replaceFindLabel, "replaceFindLabel"}, {f.replaceWithLabel, "replaceWithLabel"}, {f.insertTextLabel, "insertTextLabel"},
        {f.digitsLabel, "digitsLabel"}, {f.wildcardLabel, "wildcardLabel"}, {f.deleteBevel, "deleteBevel"},
        {f.replaceBevel, "replaceBevel"}, {f.numberBevel, "numberBevel"}, {f.insertBevel, "insertBevel"}};
    for (const auto& [field, name] : fields) QCOMPARE(field->objectName(), QString(name));
    // Nothing on the panel beyond the two tables of controls.
    QCOMPARE(window_->panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 31);
  }

  void startState() {
    QCOMPARE(window_->windowTitle(), QString("Varnel"));
    QVERIFY(window_->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window_->size(), QSize(572, 640));
    const QStringList items = {"0", "00", "000", "0000"};
    QStringList shown;
    for (int i = 0; i < window_->digitsCombo->count(); ++i) shown << window_->digitsCombo->itemText(i);
    QCOMPARE(shown, items);
    QVERIFY(!window_->digitsCombo->isEditable());
    QVERIFY(!window_->numberAtDotCheck->isChecked());
    QVERIFY(!window_->insertAtDotCheck->isChecked());
    const FileList& list = window_->grid->List();
    QCOMPARE(list.RowCount(), 2);
    for (int column : {DiskNameColumn, FolderColumn, IntakeNameColumn})
      QVERIFY(window_->grid->isColumnHidden(column));
    QVERIFY(!window_->grid->isColumnHidden(NewNameColumn));
  }

  void centredOnScreen() {
    MainWindow fresh;
    const QRect screen = fresh.screen()->availableGeometry();
    QCOMPARE(fresh.x(), screen.left() + std::max(0, (screen.width() - 572) / 2));
    // A screen lower than the window keeps the caption bar on it.
    QCOMPARE(fresh.y(), screen.top() + std::max(0, (screen.height() - 640) / 2));
  }

  void focusStartsInEdit1() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), window_->deleteFindEdit);
  }

  void tabOrder() {
    const QStringList expected = {
        "deleteFindEdit",   "deleteButton", "numberFrontButton",  "digitsCombo", "numberEndButton",   "numberStartEdit",     "applyButton",
        "numberPrefixEdit",   "numberSuffixEdit",   "revertButton",  "replaceFindEdit",     "replaceWithEdit",     "replaceButton",   "insertFrontButton",
        "insertEndButton", "insertTextEdit",  "numberAtDotCheck", "insertAtDotCheck", "clearListButton",  "deleteDigitsButton",   "grid",
        "aboutButton"};
    QStringList order;
    QWidget* w = window_->deleteFindEdit;
    do {
      if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled())
        order << w->objectName();
      w = w->nextInFocusChain();
    } while (w != window_->deleteFindEdit && order.size() <= expected.size());
    QCOMPARE(order, expected);
  }

  void tabKeyWalksThePanelIntoTheGridAndBack() {
    // With several rows, so that Tab could be taken for a move to the next cell.
    for (const char* path : {"/d/a", "/d/b", "/d/c"}) window_->grid->List().AddFile(path);
    window_->grid->ListChanged();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 22; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order.first(), QString("deleteFindEdit"));
    QCOMPARE(order.at(6), QString("applyButton"));
    QCOMPARE(order.at(20), QString("grid"));
    QCOMPARE(order.at(21), QString("aboutButton"));
    QCOMPARE(order.last(), QString("deleteFindEdit"));
    QCOMPARE(window_->grid->currentIndex().row(), 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window_->grid);
    QTest::keyClick(window_->grid, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window_->deleteDigitsButton);
  }

  void fonts() {
    QCOMPARE(window_->font().pixelSize(), 11);
    QCOMPARE(window_->font().families().value(0), QString("Tahoma"));
    for (QWidget* control : window_->panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QFontInfo font(control->font());
#ifdef _WIN32
      // 굴림 as Windows names it, or a Korean gothic standing in where it is missing (wine).
      QCOMPARE(control->font().families().value(0), QString("Gulim"));
      QVERIFY2(control->font().families().contains(font.family()), qPrintable(font.family()));
#else
      QCOMPARE(font.family(), QString("NanumGothic"));
#endif
      QCOMPARE(font.pixelSize(), 12);
      QCOMPARE(font.bold(), control == window_->applyButton);
    }
    QCOMPARE(window_->applyButton->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QVERIFY(window_->deleteButton->palette().color(QPalette::ButtonText) != QColor(Qt::red));
  }

  void framesAreSunkenAndPanelRaised() {
    for (QFrame* bevel : {window_->deleteBevel, window_->replaceBevel, window_->numberBevel, window_->insertBevel}) {
      QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
      QVERIFY(bevel->frameShape() != QFrame::NoFrame);
    }
    QCOMPARE(window_->panel->frameShadow(), QFrame::Raised);
    // Each bevel lies beneath the controls it frames.
    const QObjectList& children = window_->panel->children();
    QVERIFY(children.indexOf(window_->deleteBevel) < children.indexOf(window_->deleteFindEdit));
    QVERIFY(children.indexOf(window_->numberBevel) < children.indexOf(window_->digitsCombo));
  }

  void onlyTheGridGrows() {
    window_->resize(800, 900);
    QTRY_COMPARE(window_->grid->geometry(), QRect(0, 29, 800, 599));
    QCOMPARE(window_->captionBar->geometry(), QRect(0, 0, 800, 29));
    QCOMPARE(window_->panel->geometry(), QRect(0, 628, 800, 253));
    QCOMPARE(window_->statusBar->geometry(), QRect(0, 881, 800, 19));
    QCOMPARE(window_->applyButton->geometry(), QRect(435, 210, 122, 25));
    QCOMPARE(window_->aboutButton->geometry(), QRect(4, 4, 29, 22));
  }

  void windowButtonsAtTheRightEnd() {
    CaptionBar& bar = *window_->captionBar;
    QCOMPARE(bar.CloseButton()->geometry(), QRect(552, 6, 16, 16));
    QCOMPARE(bar.MaximiseButton()->geometry(), QRect(534, 6, 16, 16));
    QCOMPARE(bar.MinimiseButton()->geometry(), QRect(516, 6, 16, 16));
    window_->resize(700, 640);
    QTRY_COMPARE(bar.CloseButton()->geometry(), QRect(680, 6, 16, 16));
  }

  void captionCentredButNeverNearerThan100() {
    const CaptionBar& bar = *window_->captionBar;
    QVERIFY(std::abs(bar.TitleRect().center().x() - bar.width() / 2) <= 1);
    QWidget narrow;
    CaptionBar small(QStringLiteral("Varnel 1.7"), &narrow);
    small.resize(200, CaptionBar::kHeight);
    QCOMPARE(small.TitleRect().left(), 100);
  }

  void statusBarPanels() {
    StatusBar& bar = *window_->statusBar;
    QCOMPARE(bar.height(), 19);
    QVERIFY(!bar.PanelText(1).isEmpty());
    QVERIFY(bar.SizeGrip()->isVisible());
    QCOMPARE(bar.SizeGrip()->geometry().right(), bar.width() - 1);
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
