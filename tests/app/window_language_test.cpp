// SPDX-License-Identifier: GPL-3.0-or-later
// Korean and English: which language the locale picks, every caption in English, and every
// caption fitting its control in both languages at the controls' fixed places and sizes.

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include "app/CaptionBar.h"
#include "app/StatusBar.h"
#include "window_test_support.h"

using namespace varnel;
using varnel::test::InLanguage;

// This lets Language serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(varnel::Language)

namespace {

// The width a caption needs inside its control: the text, a check box's box and the gap to it,
// and a clearance on each side so that the text never touches the frame of a button.
int NeededWidth(const QWidget& control) {
  // Four pixels of clearance on each side, so a button's caption needs its text width plus 8.
  constexpr int kButtonClearance = 4;
  const QFontMetrics metrics = control.fontMetrics();
  if (const auto* button = qobject_cast<const QPushButton*>(&control))
    return metrics.horizontalAdvance(button->text()) + 2 * kButtonClearance;
  // A check box needs its indicator width, the style's gap between indicator and label, and then
  // the label text.
  if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
    const QStyle& style = *box->style();
    return style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
           style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) +
           metrics.horizontalAdvance(box->text());
  }
  // Any other control is taken to be a QLabel; callers pass only push buttons, check boxes and
  // labels, since the cast would give null for other kinds.
  return metrics.horizontalAdvance(qobject_cast<const QLabel*>(&control)->text());
}

}  // namespace

class WindowLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // Only the first UI language decides: Korean in first place gives Korean, with or without a
  // country. "ko-KR" behind "ja-JP", "C" and an empty list all give English.
  void languageFollowsTheLocale_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("language");
    QTest::newRow("Korean") << QStringList{"ko-KR"} << Language::Korean;
    QTest::newRow("Korean without a country") << QStringList{"ko"} << Language::Korean;
    QTest::newRow("Korean first of several") << QStringList{"ko-KR", "en-US"} << Language::Korean;
    QTest::newRow("English") << QStringList{"en-US"} << Language::English;
    QTest::newRow("any other") << QStringList{"de-DE"} << Language::English;
    QTest::newRow("Korean only second") << QStringList{"ja-JP", "ko-KR"} << Language::English;
    QTest::newRow("C locale") << QStringList{"C"} << Language::English;
    QTest::newRow("none") << QStringList{} << Language::English;
  }
  void languageFollowsTheLocale() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, language);
    QCOMPARE(LanguageFor(uiLanguages), language);
  }

  // Under English, sample captions from each area are checked. Then no panel control's text may
  // hold a Hangul syllable (U+AC00 to U+D7A3).
  void everyTextIsEnglishUnderAnotherLocale() {
    const InLanguage english(Language::English);
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    QCOMPARE(test::Named<QPushButton>(*window, "applyButton")->text(), QString("Apply names"));
    QCOMPARE(test::Named<QLabel>(*window, "wildcardLabel")->text(),
             QString("Find text may use  * ?"));
    QCOMPARE(test::Named<StatusBar>(*window, "statusBar")->PanelText(1),
             QString("Varnel " VARNEL_VERSION " · renames many files at once"));
    QCOMPARE(test::Named<FileGrid>(*window, "grid")
                 ->model()
                 ->headerData(NewNameColumn, Qt::Horizontal)
                 .toString(),
             QString("File name"));
    // The seventh action of the caption bar's window menu is Close; its "&" marks the mnemonic
    // letter.
    QCOMPARE(test::Named<CaptionBar>(*window, "captionBar")->WindowMenu()->actions()[6]->text(),
             QString("&Close"));
    QCOMPARE(test::Named<QAction>(*window, "undoApplyAction")->text(),
             QString("Undo the last apply"));
    // A Korean source string passed through tr comes back in English, so the translation is loaded
    // for the window's own class.
    QCOMPARE(MainWindow::tr("멈추는 중…"), QString("Stopping…"));
    const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    for (const QWidget* control : test::Named<QFrame>(*window, "panel")->findChildren<QWidget*>()) {
      // Controls without a text property give an invalid QVariant, whose string is empty, so they
      // pass the check.
      const QVariant text = control->property("text");
      QVERIFY2(!text.toString().contains(hangul), qPrintable(control->objectName()));
    }
    varnel::test::BoxRecorder boxes;
    // The first box recorded is the delete-digits message and the last one is the about box.
    varnel::test::PanelButton(*window, "deleteDigitsButton")->click();
    window->ShowAbout();
    QCOMPARE(boxes.Texts().first(), QString("Deleted."));
    QVERIFY(!boxes.Texts().last().contains(hangul));
  }

  // The English has one spelling: the window menu names its commands as the caption buttons do.
  void theWindowMenuSpellsAsTheCaptionButtons() {
    // Each caption button's accessible name must be one of the menu's command texts.
    const InLanguage english(Language::English);
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    QStringList commands;
    for (const QAction* action :
         test::Named<CaptionBar>(*window, "captionBar")->WindowMenu()->actions())
      commands << action->text().remove(QLatin1Char('&'));
    for (const char* button : {"MinimiseButton", "MaximiseButton", "CloseButton"}) {
      const QString name = test::Named<CaptionBar>(*window, "captionBar")
                               ->findChild<QWidget*>(button)
                               ->accessibleName();
      QVERIFY2(commands.contains(name), qPrintable(name + " in " + commands.join(", ")));
    }
  }

  // This is skipped when Qt ships no Korean translation of its own texts. Without InLanguage the
  // test expects Korean, and then English once InLanguage takes effect.
  void qtsOwnTextsFollowTheLanguage() {
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(translations + QStringLiteral("/qtbase_ko.qm")))
      QSKIP("this Qt has no Korean translation of its own texts");
    // A fresh box is built on each call, so the OK text is translated in whatever language is
    // current at that moment.
    const auto okText = [] {
      QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
      return box.button(QMessageBox::Ok)->text().remove(QLatin1Char('&'));
    };
    QCOMPARE(okText(), QStringLiteral("확인"));
    const InLanguage english(Language::English);
    QCOMPARE(okText(), QStringLiteral("OK"));
  }

  void captionsFitTheirControls_data() {
    QTest::addColumn<Language>("language");
    QTest::newRow("Korean") << Language::Korean;
    QTest::newRow("English") << Language::English;
  }
  void captionsFitTheirControls() {
    QFETCH(Language, language);
    // The window is created inside this scope, so its captions are made in the chosen language.
    const InLanguage chosen(language);
    const std::unique_ptr<MainWindow> window = varnel::test::ShownWindow();
    QVERIFY(window);
    int measured = 0;
    for (const QWidget* control : test::Named<QFrame>(*window, "panel")->findChildren<QWidget*>()) {
      // Line edits, combo boxes and bevels are skipped, since only these three kinds show a
      // caption to measure.
      if (!qobject_cast<const QPushButton*>(control) && !qobject_cast<const QCheckBox*>(control) &&
          !qobject_cast<const QLabel*>(control))
        continue;
      ++measured;
      const QString what = control->objectName() + ": " + control->property("text").toString() +
                           " needs " + QString::number(NeededWidth(*control)) + " of " +
                           QString::number(control->width());
      QVERIFY2(NeededWidth(*control) <= control->width(), qPrintable(what));
    }
    // The count guards against the filter above skipping controls it should measure: 10 buttons, 2
    // check boxes and 7 labels.
    QCOMPARE(measured, 10 + 2 + 7);  // every button, check box and label of the panel
    const StatusBar& bar = *test::Named<StatusBar>(*window, "statusBar");
    // The status bar's credit text, plus 12 pixels, must fit in the fixed credit panel width.
    QVERIFY(bar.fontMetrics().horizontalAdvance(bar.PanelText(1)) + 12 <= StatusBar::kCreditWidth);
  }
};

VARNEL_WINDOW_TEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
