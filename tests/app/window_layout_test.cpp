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
    row("AdvToolBarPager1", "varnel::CaptionBar", "Varnel 1.7", {0, 0, 572, 29});
    row("Grid1", "varnel::FileGrid", "", {0, 29, 572, 339});
    row("Panel1", "QFrame", "", {0, 368, 572, 253});
    row("AdvOfficeStatusBar1", "varnel::StatusBar", "", {0, 621, 572, 19});
    // The application button, on the caption bar.
    row("AdvShapeButton1", "QToolButton", "", {4, 4, 29, 22});
    // Controls that take the focus, on the panel.
    row("Edit1", "QLineEdit", "", {94, 33, 121, 20});
    row("Button1", "QPushButton", "삭제 하기", {221, 32, 70, 25});
    row("Button3", "QPushButton", "앞에 숫자 붙이기", {318, 64, 111, 25});
    row("ComboBox1", "QComboBox", "000", {321, 18, 64, 20});
    row("Button4", "QPushButton", "뒤에 숫자 붙이기", {435, 64, 111, 25});
    row("Edit2", "QLineEdit", "1", {449, 19, 45, 20});
    row("Button5", "QPushButton", "바꾼 파일명 적용", {435, 210, 122, 25});
    row("Edit3", "QLineEdit", "", {398, 19, 45, 20});
    row("Edit4", "QLineEdit", "", {500, 18, 45, 20});
    row("Button6", "QPushButton", "원본 파일명으로 되돌리기", {310, 159, 247, 25});
    row("Edit5", "QLineEdit", "", {94, 108, 121, 20});
    row("Edit6", "QLineEdit", "", {94, 135, 121, 20});
    row("Button7", "QPushButton", "바꾸기", {221, 133, 70, 25});
    row("Button9", "QPushButton", "앞에 삽입", {221, 173, 70, 25});
    row("Button10", "QPushButton", "뒤에 삽입", {221, 202, 70, 25});
    row("Edit7", "QLineEdit", "", {94, 174, 121, 20});
    row("CheckBox1", "QCheckBox", "확장자 있을 시 . 기준으로 붙이기", {318, 101, 210, 17});
    row("CheckBox2", "QCheckBox", "확장자 있을 시 . 기준으로 삽입", {19, 206, 196, 17});
    row("Button2", "QPushButton", "리스트 초기화", {310, 210, 95, 25});
    row("Button8", "QPushButton", "숫자 [0123456789] 삭제 하기", {12, 68, 169, 25});
    // Static texts and frames, on the panel.
    row("Label7", "QLabel", "찾을 문자열에  * ?  사용가능", {14, 9, 156, 12});
    row("Bevel1", "QFrame", "", {12, 25, 285, 37});
    row("Label2", "QLabel", "찾을 문자열", {19, 38, 64, 12});
    row("Bevel2", "QFrame", "", {12, 103, 285, 59});
    row("Label3", "QLabel", "찾을 문자열", {19, 112, 64, 12});
    row("Label4", "QLabel", "바꿀 문자열", {19, 139, 64, 12});
    row("Bevel4", "QFrame", "", {12, 168, 285, 66});
    row("Label5", "QLabel", "삽입 문자열", {19, 179, 64, 12});
    row("Bevel3", "QFrame", "", {310, 10, 247, 115});
    row("Label6", "QLabel", "숫자 자리수", {319, 42, 64, 12});
    row("Label1", "QLabel", "Prefix     Number  Suffix", {398, 42, 136, 12});
  }

  void controls() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(TextOf(control), text);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisible());
  }

  void fieldsCarryTheirNames() {
    TF1& f = *form_;
    const std::pair<QWidget*, const char*> fields[] = {
        {f.AdvToolBarPager1, "AdvToolBarPager1"}, {f.AdvShapeButton1, "AdvShapeButton1"},
        {f.Grid1, "Grid1"}, {f.Panel1, "Panel1"}, {f.AdvOfficeStatusBar1, "AdvOfficeStatusBar1"},
        {f.Edit1, "Edit1"}, {f.Edit2, "Edit2"}, {f.Edit3, "Edit3"}, {f.Edit4, "Edit4"},
        {f.Edit5, "Edit5"}, {f.Edit6, "Edit6"}, {f.Edit7, "Edit7"},
        {f.Button1, "Button1"}, {f.Button2, "Button2"}, {f.Button3, "Button3"},
        {f.Button4, "Button4"}, {f.Button5, "Button5"}, {f.Button6, "Button6"},
        {f.Button7, "Button7"}, {f.Button8, "Button8"}, {f.Button9, "Button9"},
        {f.Button10, "Button10"}, {f.ComboBox1, "ComboBox1"}, {f.CheckBox1, "CheckBox1"},
        {f.CheckBox2, "CheckBox2"}, {f.Label1, "Label1"}, {f.Label2, "Label2"},
        {f.Label3, "Label3"}, {f.Label4, "Label4"}, {f.Label5, "Label5"},
        {f.Label6, "Label6"}, {f.Label7, "Label7"}, {f.Bevel1, "Bevel1"},
        {f.Bevel2, "Bevel2"}, {f.Bevel3, "Bevel3"}, {f.Bevel4, "Bevel4"}};
    for (const auto& [field, name] : fields) QCOMPARE(field->objectName(), QString(name));
    // Nothing on the panel beyond the two tables of controls.
    QCOMPARE(form_->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 31);
  }

  void startState() {
    QCOMPARE(form_->windowTitle(), QString("Varnel"));
    QVERIFY(form_->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form_->size(), QSize(572, 640));
    const QStringList items = {"0", "00", "000", "0000"};
    QStringList shown;
    for (int i = 0; i < form_->ComboBox1->count(); ++i) shown << form_->ComboBox1->itemText(i);
    QCOMPARE(shown, items);
    QVERIFY(!form_->ComboBox1->isEditable());
    QVERIFY(!form_->CheckBox1->isChecked());
    QVERIFY(!form_->CheckBox2->isChecked());
    const FileList& list = form_->Grid1->List();
    QCOMPARE(list.RowCount(), 2);
    for (int column : {DiskNameColumn, FolderColumn, IntakeNameColumn})
      QVERIFY(form_->Grid1->isColumnHidden(column));
    QVERIFY(!form_->Grid1->isColumnHidden(NewNameColumn));
  }

  void centredOnScreen() {
    TF1 fresh;
    const QRect screen = fresh.screen()->availableGeometry();
    QCOMPARE(fresh.x(), screen.left() + std::max(0, (screen.width() - 572) / 2));
    // A screen lower than the window keeps the caption bar on it.
    QCOMPARE(fresh.y(), screen.top() + std::max(0, (screen.height() - 640) / 2));
  }

  void focusStartsInEdit1() {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
  }

  void tabOrder() {
    const QStringList expected = {
        "Edit1",   "Button1", "Button3",  "ComboBox1", "Button4",   "Edit2",     "Button5",
        "Edit3",   "Edit4",   "Button6",  "Edit5",     "Edit6",     "Button7",   "Button9",
        "Button10", "Edit7",  "CheckBox1", "CheckBox2", "Button2",  "Button8",   "Grid1",
        "AdvShapeButton1"};
    QStringList order;
    QWidget* w = form_->Edit1;
    do {
      if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled())
        order << w->objectName();
      w = w->nextInFocusChain();
    } while (w != form_->Edit1 && order.size() <= expected.size());
    QCOMPARE(order, expected);
  }

  void tabKeyWalksThePanelIntoTheGridAndBack() {
    // With several rows, so that Tab could be taken for a move to the next cell.
    for (const char* path : {"/d/a", "/d/b", "/d/c"}) form_->Grid1->List().AddFile(path);
    form_->Grid1->ListChanged();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 22; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order.first(), QString("Edit1"));
    QCOMPARE(order.at(6), QString("Button5"));
    QCOMPARE(order.at(20), QString("Grid1"));
    QCOMPARE(order.at(21), QString("AdvShapeButton1"));
    QCOMPARE(order.last(), QString("Edit1"));
    QCOMPARE(form_->Grid1->currentIndex().row(), 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->Grid1);
    QTest::keyClick(form_->Grid1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form_->Button8);
  }

  void fonts() {
    QCOMPARE(form_->font().pixelSize(), 11);
    QCOMPARE(form_->font().families().value(0), QString("Tahoma"));
    for (QWidget* control : form_->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QFontInfo font(control->font());
#ifdef _WIN32
      // 굴림 as Windows names it, or a Korean gothic standing in where it is missing (wine).
      QCOMPARE(control->font().families().value(0), QString("Gulim"));
      QVERIFY2(control->font().families().contains(font.family()), qPrintable(font.family()));
#else
      QCOMPARE(font.family(), QString("NanumGothic"));
#endif
      QCOMPARE(font.pixelSize(), 12);
      QCOMPARE(font.bold(), control == form_->Button5);
    }
    QCOMPARE(form_->Button5->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QVERIFY(form_->Button1->palette().color(QPalette::ButtonText) != QColor(Qt::red));
  }

  void framesAreSunkenAndPanelRaised() {
    for (QFrame* bevel : {form_->Bevel1, form_->Bevel2, form_->Bevel3, form_->Bevel4}) {
      QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
      QVERIFY(bevel->frameShape() != QFrame::NoFrame);
    }
    QCOMPARE(form_->Panel1->frameShadow(), QFrame::Raised);
    // Each bevel lies beneath the controls it frames.
    const QObjectList& children = form_->Panel1->children();
    QVERIFY(children.indexOf(form_->Bevel1) < children.indexOf(form_->Edit1));
    QVERIFY(children.indexOf(form_->Bevel3) < children.indexOf(form_->ComboBox1));
  }

  void onlyTheGridGrows() {
    form_->resize(800, 900);
    QTRY_COMPARE(form_->Grid1->geometry(), QRect(0, 29, 800, 599));
    QCOMPARE(form_->AdvToolBarPager1->geometry(), QRect(0, 0, 800, 29));
    QCOMPARE(form_->Panel1->geometry(), QRect(0, 628, 800, 253));
    QCOMPARE(form_->AdvOfficeStatusBar1->geometry(), QRect(0, 881, 800, 19));
    QCOMPARE(form_->Button5->geometry(), QRect(435, 210, 122, 25));
    QCOMPARE(form_->AdvShapeButton1->geometry(), QRect(4, 4, 29, 22));
  }

  void windowButtonsAtTheRightEnd() {
    CaptionBar& bar = *form_->AdvToolBarPager1;
    QCOMPARE(bar.CloseButton()->geometry(), QRect(552, 6, 16, 16));
    QCOMPARE(bar.MaximiseButton()->geometry(), QRect(534, 6, 16, 16));
    QCOMPARE(bar.MinimiseButton()->geometry(), QRect(516, 6, 16, 16));
    form_->resize(700, 640);
    QTRY_COMPARE(bar.CloseButton()->geometry(), QRect(680, 6, 16, 16));
  }

  void captionCentredButNeverNearerThan100() {
    const CaptionBar& bar = *form_->AdvToolBarPager1;
    QVERIFY(std::abs(bar.TitleRect().center().x() - bar.width() / 2) <= 1);
    QWidget narrow;
    CaptionBar small(QStringLiteral("Varnel 1.7"), &narrow);
    small.resize(200, CaptionBar::kHeight);
    QCOMPARE(small.TitleRect().left(), 100);
  }

  void statusBarPanels() {
    StatusBar& bar = *form_->AdvOfficeStatusBar1;
    QCOMPARE(bar.height(), 19);
    QVERIFY(!bar.PanelText(1).isEmpty());
    QVERIFY(bar.SizeGrip()->isVisible());
    QCOMPARE(bar.SizeGrip()->geometry().right(), bar.width() - 1);
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
