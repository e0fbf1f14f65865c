// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "app/CaptionBar.h"
#include "app/CaptionButton.h"
#include "app/StatusBar.h"
#include "ops/Operation.h"
#include "window_test_support.h"

using namespace varnel;

namespace {

// A bevel is a table row whose member pointer points to a QFrame* member of MainWindow.
bool IsBevel(const MainWindow::PanelControl& row) {
  return std::holds_alternative<QFrame * MainWindow::*>(row.member);
}

// The control is looked up by its role name anywhere in the window, not through the member
// pointer, so callers can compare the two lookups.
const QWidget* MemberOf(const MainWindow& window, const MainWindow::PanelControl& row) {
  return test::Named<QWidget>(window, row.role);
}

// The class of the member's type: the kind of control the table promises.
QString KindOf(const MainWindow::PanelControl& row) {
  // Applying the member pointer to a declval MainWindow, inside an unevaluated decltype, gives a
  // reference to the pointer member. Stripping the reference and then the pointer leaves the
  // control class, whose meta-object supplies the class name, for example "QFrame" for a bevel.
  return std::visit(
      [](auto member) {
        using Control = std::remove_pointer_t<
            std::remove_reference_t<decltype(std::declval<MainWindow&>().*member)>>;
        return QString::fromLatin1(Control::staticMetaObject.className());
      },
      row.member);
}

// The text a control of the table that has no caption shows at start: the value of the setting
// it holds, if it holds one.
QString InitialText(const char* role) {
  // Every operation's setting fields are searched for the first one with this role; fields with a
  // null role are skipped. Its setting's start value is returned, decoded as UTF-8, or an empty
  // string when no field matches.
  for (const Operation* operation : Operations())
    for (const SettingField& field : operation->panel.settingFields)
      if (field.role && std::string_view(field.role) == role) {
        const std::string_view initial = DescriptionOf(field.setting).initial;
        return QString::fromUtf8(initial.data(), static_cast<qsizetype>(initial.size()));
      }
  return {};
}

// The rectangle of an operation's button on the panel.
QRect RectOf(const PanelPart& part) { return {part.x, part.y, part.width, part.height}; }

// Each kind gives the text a user sees. The caption bar gives its accessible name. The grid, panel
// and status bar give an empty string, as the frame rows expect.
QString TextOf(const QWidget* w) {
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* bar = qobject_cast<const CaptionBar*>(w)) return bar->accessibleName();
  return {};
}

}  // namespace

class WindowLayoutTest : public varnel::test::WindowTest {
  Q_OBJECT

  // Where a control lies in the window, whatever holds it (the panel lies in its scroll area).
  QRect InWindow(const QWidget& control) const {
    // mapTo walks up through every parent between the control and the window, so the scroll area's
    // offset is counted too.
    return QRect(control.mapTo(window_.get(), QPoint(0, 0)), control.size());
  }

 private slots:

  // The four areas stack without gaps: 29 + 339 + 253 + 19 = 640, the window's height.
  void frame_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("geometry");
    auto row = [](const char* name, const char* kind, const QString& text, QRect geometry) {
      QTest::newRow(name) << QString::fromLatin1(kind) << text << geometry;
    };
    // The window's four areas, top to bottom, at 572 x 640.
    row("captionBar", "varnel::CaptionBar", "Varnel " VARNEL_VERSION, {0, 0, 572, 29});
    row("grid", "varnel::FileGrid", "", {0, 29, 572, 339});
    row("panel", "QFrame", "", {0, 368, 572, 253});
    row("statusBar", "varnel::StatusBar", "", {0, 621, 572, 19});
    // The application button, on the caption bar.
    row("aboutButton", "QToolButton", "", {4, 4, 29, 22});
  }

  void frame() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRect, geometry);
    // Each row's data tag is the object name of the control it checks.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(TextOf(control), text);
    QCOMPARE(InWindow(*control), geometry);
    QVERIFY(control->isVisible());
  }

  // Every widget the window makes is named by its role, so that tests and a user's tools find it:
  // the window's own children and every widget of the program's own kinds.
  void everyWidgetCarriesARoleName() {
    // This covers widgets made directly on the window, and every widget whose class is in the
    // varnel namespace.
    QStringList unnamed;
    const auto own = [this](const QWidget* widget) {
      return widget->parentWidget() == window_.get() ||
             QByteArray(widget->metaObject()->className()).startsWith("varnel::");
    };
    for (const QWidget* widget : window_->findChildren<QWidget*>())
      if (own(widget) && widget->objectName().isEmpty())
        unnamed << QString::fromLatin1(widget->metaObject()->className());
    QCOMPARE(unnamed, QStringList());
  }

  // Each control of the panel's table is made as the table says: its kind, role, caption and
  // place; and nothing else is on the panel.
  void panelAsItsTableSays() {
    // Each table row must be a direct child of the panel and the same widget as the one found by
    // role. It must have the table's class, caption (translated), or the setting's start text when
    // it has no caption. It must sit at the table's rect in panel coordinates and take focus
    // exactly when it has a tab place.
    for (const MainWindow::PanelControl& row : MainWindow::PanelControls()) {
      const QString role = QString::fromLatin1(row.role);
      auto* control = test::Named<QFrame>(*window_, "panel")
                          ->findChild<QWidget*>(role, Qt::FindDirectChildrenOnly);
      QVERIFY2(control, qPrintable(role));
      const QWidget* member = MemberOf(*window_, row);
      QVERIFY2(member == control, qPrintable(role));
      QCOMPARE(QString::fromLatin1(control->metaObject()->className()), KindOf(row));
      const QString caption = row.caption ? MainWindow::tr(row.caption) : InitialText(row.role);
      QCOMPARE(TextOf(control), caption);
      QCOMPARE(control->geometry(), row.rect);
      QVERIFY2(control->isVisible(), qPrintable(role));
      QCOMPARE(control->focusPolicy() != Qt::NoFocus, row.tab > 0);
    }
    // And the button of every operation, as the table of operations says.
    auto* panel = test::Named<QFrame>(*window_, "panel");
    // Operations with no button have no control on the panel.
    qsizetype buttons = 0;
    for (const Operation* operation : Operations()) {
      const PanelPart& part = operation->panel;
      if (!part.button) continue;
      ++buttons;
      auto* button = panel->findChild<QPushButton*>(QString::fromLatin1(part.button),
                                                    Qt::FindDirectChildrenOnly);
      QVERIFY2(button, part.button);
      QCOMPARE(button->text(), MainWindow::tr(part.caption));
      QCOMPARE(button->geometry(), RectOf(part));
      QVERIFY2(button->isVisible(), part.button);
    }
    // Table rows plus operation buttons must account for every direct child of the panel, so
    // nothing else is on it.
    QCOMPARE(panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
             qsizetype(MainWindow::PanelControls().size()) + buttons);
  }

  // No two controls overlap, but for a bevel and the controls it frames, wholly inside it and
  // made after it so that they lie above; and every control lies wholly on the panel.
  void panelControlsDoNotOverlap() {
    // Since j is greater than i, an allowed overlap is an earlier bevel wholly containing a later
    // non-bevel, which then lies above it.
    const auto controls = MainWindow::PanelControls();
    const QRect panel(QPoint(0, 0), test::Named<QFrame>(*window_, "panel")->size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const MainWindow::PanelControl& a = controls[i];
      QVERIFY2(panel.contains(a.rect), a.role);
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const MainWindow::PanelControl& b = controls[j];
        if (!a.rect.intersects(b.rect)) continue;
        const QString pair = QString::fromLatin1(a.role) + " and " + b.role;
        QVERIFY2(IsBevel(a) && !IsBevel(b) && a.rect.contains(b.rect), qPrintable(pair));
      }
      // The buttons are made after the table, so they lie above a bevel around them.
      for (const Operation* operation : Operations()) {
        const QRect button = RectOf(operation->panel);
        if (!a.rect.intersects(button)) continue;
        const QString pair = QString::fromLatin1(a.role) + " and " + operation->panel.button;
        QVERIFY2(IsBevel(a) && a.rect.contains(button), qPrintable(pair));
      }
    }
    // Every operation button lies on the panel, and no two buttons overlap; each pair is checked
    // in both orders.
    for (const Operation* a : Operations()) {
      QVERIFY2(panel.contains(RectOf(a->panel)), a->panel.button);
      for (const Operation* b : Operations())
        QVERIFY2(a == b || !RectOf(a->panel).intersects(RectOf(b->panel)), a->panel.button);
    }
  }

  void tabOrder() {
    const auto controls = MainWindow::PanelControls();
    // Each place is stored at index tab - 1, and the gaps are removed afterwards. Two items with
    // the same tab would leave a gap, so the count check below catches them.
    QStringList expected(controls.size() + Operations().size());
    for (const MainWindow::PanelControl& row : controls)
      if (row.tab > 0) expected[row.tab - 1] = QString::fromLatin1(row.role);
    qsizetype buttons = 0;
    for (const Operation* operation : Operations())
      if (operation->panel.button) {
        expected[operation->panel.tab - 1] = QString::fromLatin1(operation->panel.button);
        ++buttons;
      }
    expected.removeAll(QString());
    // Every place in the order is given once.
    QCOMPARE(expected.size(), std::count_if(controls.begin(), controls.end(), [](const auto& row) {
                                return row.tab > 0;
                              }) + qsizetype(Operations().size()));
    // After the panel, Tab goes to the grid and then to the about button before wrapping round.
    expected << "grid"
             << "aboutButton";
    const QString first = expected.first();
    QStringList order;
    QWidget* w = window_->findChild<QWidget*>(first);
    // The focus chain is walked from the first control, collecting each visible, enabled widget
    // that takes Tab focus, until the walk returns to the first. The size bound ends the walk once
    // the list is longer than expected.
    do {
      if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled())
        order << w->objectName();
      w = w->nextInFocusChain();
    } while (w->objectName() != first && order.size() <= expected.size());
    QCOMPARE(order, expected);
  }

  void startState() {
    QCOMPARE(window_->windowTitle(), QString("Varnel " VARNEL_VERSION));
    // The title and the caption bar's accessible name must agree.
    QCOMPARE(window_->windowTitle(),
             test::Named<CaptionBar>(*window_, "captionBar")->accessibleName());
    QVERIFY(window_->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window_->size(), QSize(572, 640));
    const QStringList items = {"0", "00", "000", "0000"};
    QStringList shown;
    for (int i = 0; i < test::Named<QComboBox>(*window_, "digitsCombo")->count(); ++i)
      shown << test::Named<QComboBox>(*window_, "digitsCombo")->itemText(i);
    QCOMPARE(shown, items);
    QVERIFY(!test::Named<QComboBox>(*window_, "digitsCombo")->isEditable());
    QVERIFY(!test::Named<QCheckBox>(*window_, "numberAtDotCheck")->isChecked());
    QVERIFY(!test::Named<QCheckBox>(*window_, "insertAtDotCheck")->isChecked());
    const FileList& list = test::Named<FileGrid>(*window_, "grid")->List();
    // An empty list still counts 2 rows: one free row beyond the first.
    QCOMPARE(list.RowCount(), 2);
    for (int column : {DiskNameColumn, FolderColumn, IntakeNameColumn})
      QVERIFY(test::Named<FileGrid>(*window_, "grid")->isColumnHidden(column));
    QVERIFY(!test::Named<FileGrid>(*window_, "grid")->isColumnHidden(NewNameColumn));
  }

  // The window is centred but never placed left of or above the available area. For example, a
  // screen 1920 wide gives x = left + 674.
  void centredOnScreen() {
    MainWindow fresh;
    const QRect screen = fresh.screen()->availableGeometry();
    QCOMPARE(fresh.x(), screen.left() + std::max(0, (screen.width() - 572) / 2));
    // A screen lower than the window keeps the caption bar on it.
    QCOMPARE(fresh.y(), screen.top() + std::max(0, (screen.height() - 640) / 2));
  }

  void focusStartsInTheFirstFindField() {
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), test::Named<QLineEdit>(*window_, "deleteFindEdit"));
  }

  // 22 presses give 23 entries: index 20 is the grid, 21 the about button, and 22 back at
  // deleteFindEdit. Row 0 staying current shows that Tab left the grid instead of moving between
  // cells.
  void tabKeyWalksThePanelIntoTheGridAndBack() {
    // With several rows, so that Tab could be taken for a move to the next cell.
    for (const char* path : {"/d/a", "/d/b", "/d/c"})
      test::Named<FileGrid>(*window_, "grid")->List().AddFile(path);
    test::Named<FileGrid>(*window_, "grid")->Repaint();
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
    QCOMPARE(test::Named<FileGrid>(*window_, "grid")->currentIndex().row(), 0);

    // Two Backtabs from deleteFindEdit go to the about button and then the grid. One more goes to
    // deleteDigitsButton, the last item in the panel's order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), test::Named<FileGrid>(*window_, "grid"));
    QTest::keyClick(test::Named<FileGrid>(*window_, "grid"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), test::Named<QPushButton>(*window_, "deleteDigitsButton"));
  }

  void fonts() {
    QCOMPARE(window_->font().pixelSize(), 11);
    QCOMPARE(window_->font().families().value(0), QString("Tahoma"));
    for (QWidget* control : test::Named<QFrame>(*window_, "panel")
                                ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QFontInfo font(control->font());
#ifdef _WIN32
      // 굴림 as Windows names it, or a Korean gothic standing in where it is missing (wine).
      QCOMPARE(control->font().families().value(0), QString("Gulim"));
      // The font actually used must be one of the families the control asks for.
      QVERIFY2(control->font().families().contains(font.family()), qPrintable(font.family()));
#else
      QCOMPARE(font.family(), QString("NanumGothic"));
#endif
      QCOMPARE(font.pixelSize(), 12);
      // Only the apply button is bold; every other panel control is not.
      QCOMPARE(font.bold(), control == test::Named<QPushButton>(*window_, "applyButton"));
    }
    QCOMPARE(
        test::Named<QPushButton>(*window_, "applyButton")->palette().color(QPalette::ButtonText),
        QColor(Qt::red));
    QVERIFY(
        test::Named<QPushButton>(*window_, "deleteButton")->palette().color(QPalette::ButtonText) !=
        QColor(Qt::red));
  }

  void framesAreSunkenAndPanelRaised() {
    for (QFrame* bevel : {test::Named<QFrame>(*window_, "deleteBevel"),
                          test::Named<QFrame>(*window_, "replaceBevel"),
                          test::Named<QFrame>(*window_, "numberBevel"),
                          test::Named<QFrame>(*window_, "insertBevel")}) {
      QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
      QVERIFY(bevel->frameShape() != QFrame::NoFrame);
    }
    QCOMPARE(test::Named<QFrame>(*window_, "panel")->frameShadow(), QFrame::Raised);
    // Each bevel lies beneath the controls it frames.
    const QObjectList& children = test::Named<QFrame>(*window_, "panel")->children();
    QVERIFY(children.indexOf(test::Named<QFrame>(*window_, "deleteBevel")) <
            children.indexOf(test::Named<QLineEdit>(*window_, "deleteFindEdit")));
    QVERIFY(children.indexOf(test::Named<QFrame>(*window_, "numberBevel")) <
            children.indexOf(test::Named<QComboBox>(*window_, "digitsCombo")));
  }

  void onlyTheGridGrows() {
    // Only the grid takes the extra height: 339 + 260 = 599. The panel moves to 29 + 599 = 628 and
    // the status bar to 628 + 253 = 881. The panel's controls keep their places. QTRY waits for
    // the layout to be applied.
    window_->resize(800, 900);
    QTRY_COMPARE(test::Named<FileGrid>(*window_, "grid")->geometry(), QRect(0, 29, 800, 599));
    QCOMPARE(test::Named<CaptionBar>(*window_, "captionBar")->geometry(), QRect(0, 0, 800, 29));
    QCOMPARE(InWindow(*test::Named<QFrame>(*window_, "panel")), QRect(0, 628, 800, 253));
    QCOMPARE(test::Named<StatusBar>(*window_, "statusBar")->geometry(), QRect(0, 881, 800, 19));
    QCOMPARE(test::Named<QPushButton>(*window_, "applyButton")->geometry(),
             QRect(435, 210, 122, 25));
    QCOMPARE(test::Named<QToolButton>(*window_, "aboutButton")->geometry(), QRect(4, 4, 29, 22));
  }

  void windowButtonsAtTheRightEnd() {
    CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    // Each button is 16 wide with 2 pixels between them: 572 - 20 = 552, then 534, then 516. At
    // width 700, the close button is at 680.
    QCOMPARE(bar.CloseButton()->geometry(), QRect(552, 6, 16, 16));
    QCOMPARE(bar.MaximiseButton()->geometry(), QRect(534, 6, 16, 16));
    QCOMPARE(bar.MinimiseButton()->geometry(), QRect(516, 6, 16, 16));
    window_->resize(700, 640);
    QTRY_COMPARE(bar.CloseButton()->geometry(), QRect(680, 6, 16, 16));
  }

  void captionCentredButNeverNearerThan100() {
    const CaptionBar& bar = *test::Named<CaptionBar>(*window_, "captionBar");
    // The title's centre is within one pixel of the bar's middle. On a bar 200 wide, the title's
    // left edge is kept at 100.
    QVERIFY(std::abs(bar.TitleRect().center().x() - bar.width() / 2) <= 1);
    QWidget narrow;
    CaptionBar small(QStringLiteral("Varnel " VARNEL_VERSION), &narrow);
    small.resize(200, CaptionBar::kHeight);
    QCOMPARE(small.TitleRect().left(), 100);
  }

  void statusBarPanels() {
    StatusBar& bar = *test::Named<StatusBar>(*window_, "statusBar");
    QCOMPARE(bar.height(), 19);
    QVERIFY(!bar.PanelText(1).isEmpty());
    QVERIFY(bar.SizeGrip()->isVisible());
    // The size grip ends at the bar's last pixel column.
    QCOMPARE(bar.SizeGrip()->geometry().right(), bar.width() - 1);
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
