// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "app/AppPicture.h"
#include "app/AppTitle.h"
#include "rename/Apply.h"
#include "app/ApplyRunner.h"
#include "rename/Check.h"
#include "rename/PlanOnDisk.h"
#include "app/CaptionBar.h"
#include "app/CountText.h"
#include "ops/CodePage.h"
#include "app/DropIntake.h"
#include "app/FileGrid.h"
#include "app/MenuKeys.h"
#include "app/MessageBoxes.h"
#include "app/NameChecker.h"
#include "app/PanelArea.h"
#include "app/RenameTally.h"
#include "app/ScreenFit.h"
#include "app/StatusBar.h"
#include "app/VerdictTranslator.h"
#include "app/WindowEdges.h"
#include "filelist/Sweeps.h"
#include "rename/JournalHistory.h"
#include "rename/Undo.h"
#include "rename/UndoneRows.h"
#include "rename/VerdictWords.h"

namespace varnel {

namespace {

QString Credit() {
  return MainWindow::tr("Varnel %1 · 파일 이름을 한 번에 바꿉니다")
      .arg(QStringLiteral(VARNEL_VERSION));
}
QString Notice() {
  const QString text = MainWindow::tr(
      "Varnel %1\n\n"
      "여러 파일의 이름을 한 번에 바꾸는 프로그램입니다.\n"
      "파일이나 폴더를 창에 끌어다 놓고 새 이름을 만든 다음 \"바꾼 파일명 적용\"을 누르세요.\n"
      "이미 있는 파일은 덮어쓰지 않으며, 처음 이름은 언제든 되돌릴 수 있습니다.");
  return text.arg(QStringLiteral(VARNEL_VERSION));
}

// Tahoma where it is installed; DejaVu Sans has the same narrow build otherwise.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(11);
  return font;
}

// 굴림 on Windows, which has it, as the grid's cells; a Korean gothic for the panel's Korean
// captions elsewhere, and where it is missing.
QFont PanelFont() {
  QFont font;
#ifdef _WIN32
  font.setFamilies(
      {QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic")});
#else
  font.setFamilies({QStringLiteral("NanumGothic")});
#endif
  font.setPixelSize(12);
  return font;
}

// Makes the control of one row of the panel's table; bevels and labels take no focus.
QWidget* MakeControl(QFrame* MainWindow::*, const QString&, QWidget* panel) {
  auto* bevel = new QFrame(panel);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return bevel;
}
QWidget* MakeControl(QLabel* MainWindow::*, const QString& caption, QWidget* panel) {
  return new QLabel(caption, panel);
}
QWidget* MakeControl(QLineEdit* MainWindow::*, const QString& caption, QWidget* panel) {
  auto* edit = new QLineEdit(caption, panel);
  edit->setAcceptDrops(false);  // a file dropped here goes to the list like anywhere else
  return edit;
}
QWidget* MakeControl(QPushButton* MainWindow::*, const QString& caption, QWidget* panel) {
  return new QPushButton(caption, panel);
}
QWidget* MakeControl(QCheckBox* MainWindow::*, const QString& caption, QWidget* panel) {
  return new QCheckBox(caption, panel);
}
QWidget* MakeControl(QComboBox* MainWindow::*, const QString&, QWidget* panel) {
  return new QComboBox(panel);
}

// Names on disk are bytes; the host's code page is UTF-8, so a text becomes its UTF-8 bytes.
std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

QString Text(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// What a control of the panel holds, as the setting's value: a flag is "on" or empty.
std::string ValueOf(const QWidget* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return Bytes(edit->text());
  if (const auto* combo = qobject_cast<const QComboBox*>(control))
    return Bytes(combo->currentText());
  const bool on = static_cast<const QCheckBox*>(control)->isChecked();
  return on ? std::string(kFlagOn) : std::string();
}

// Gives a control of the panel the setting's value at start, and a combo box its choices.
void ShowInitialValue(QWidget* control, const SettingDescription& setting) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(Text(setting.initial));
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->clear();
    for (const std::string_view choice : setting.choices) combo->addItem(Text(choice));
    combo->setCurrentText(Text(setting.initial));
  }
  if (auto* box = qobject_cast<QCheckBox*>(control)) box->setChecked(!setting.initial.empty());
}

// Runs work with button disabled, so that the button shows it is busy; enabled again after.
// Disabling would hand the keyboard focus on to the next control, where keys typed while an
// apply runs would land, so the button lets it go first and takes it back after: a second Space
// must press the same button again, not the one after it.
void WithButtonDisabled(QPushButton* button, const std::function<void()>& work) {
  struct Enable {
    QPushButton* button;
    bool hadFocus;
    ~Enable() {
      button->setEnabled(true);
      if (hadFocus) button->setFocus(Qt::OtherFocusReason);
    }
  } enableAgain{button, button->hasFocus()};
  if (enableAgain.hadFocus) button->clearFocus();
  button->setEnabled(false);
  work();
}

// Accepts a drag of files as a copy, never as a move: a file manager that saw its move
// accepted could delete the files it thinks we took. None while an apply runs: the list must
// not change under it.
bool AcceptFileDrag(QDropEvent& event, bool applying) {
  if (applying || !event.mimeData()->hasFormat(QString::fromLatin1(kUriListType)) ||
      !(event.possibleActions() & Qt::CopyAction)) {
    event.ignore();
    return false;
  }
  event.setDropAction(Qt::CopyAction);
  event.accept();
  return true;
}

// How many names an apply would not give and why, e.g. "3 of 120 names would fail: 2 exist, 1
// twice"; empty when every name would go.
QString FailureSummary(const NameCheck& check) {
  if (check.failing.empty()) return {};
  std::array<int, kVerdictGroupCount> counts{};
  for (const RowCheck& row : check.failing)
    ++counts[static_cast<std::size_t>(GroupOf(row.verdict, row.error))];
  QStringList reasons;
  for (std::size_t group = 0; group < counts.size(); ++group)
    if (const int count = counts[group])
      reasons << VerdictText(WordsOf(static_cast<VerdictGroup>(group)).korean, count)
                     .arg(CountText(count));
  const int failing = static_cast<int>(check.failing.size());
  return MainWindow::tr("%1개 중 %2개 실패 예정: %3", nullptr, check.inUse)
      .arg(CountText(check.inUse), CountText(failing), reasons.join(QStringLiteral(", ")));
}

// Why the journal at path is not undone: it cannot be read.
QString UnreadableJournalText(const std::string& path) {
  return MainWindow::tr("작업 기록을 읽을 수 없어 되돌리지 않았습니다:\n%1")
      .arg(QString::fromUtf8(path));
}

// The undo of the journal at path; none, said in a box, when it cannot be read.
std::optional<UndoBatch> UndoOrSayWhyNot(const std::string& path) {
  try {
    return UndoOf(path);
  } catch (const JournalError&) {
    ShowMessage(UnreadableJournalText(path));
    return std::nullopt;
  }
}

// Why the journals in folder offer no batch to undo, in the window's own words: the newest
// journal cannot be read, every batch is undone, or there is none.
QString NothingToUndoText(const std::string& folder) {
  const QString none = MainWindow::tr("되돌릴 적용이 없습니다.");
  try {
    const std::vector<JournalRecord> history = JournalHistory(folder);
    for (const JournalRecord& record : history)
      if (!record.error.empty()) return UnreadableJournalText(record.path);
    if (history.empty()) return none;
  } catch (const JournalError&) {
    return none;
  }
  return none + QLatin1Char('\n') + MainWindow::tr("적용한 파일명 변경을 모두 되돌렸습니다.");
}

// The undo of the newest batch that is not undone; none, said in a box, when there is none.
std::optional<UndoBatch> UndoOfNewestOrSayWhyNot() {
  std::string folder;
  try {
    folder = DefaultJournalFolder();
    return UndoOrSayWhyNot(NewestToUndo(folder));
  } catch (const JournalError&) {
    ShowMessage(folder.empty() ? MainWindow::tr("되돌릴 적용이 없습니다.")
                               : NothingToUndoText(folder));
    return std::nullopt;
  }
}

// Where the journals go, to show; empty when that cannot be told.
QString JournalFolderText() {
  try {
    return QString::fromUtf8(DefaultJournalFolder());
  } catch (const JournalError&) {
    return {};
  }
}

// How many renames the apply just made failed, e.g. "2 of 120 renames failed (X)", and how many
// files it left at a temporary name.
QString ApplyFailureSummary(int renames, int failed, int leftAtTemp) {
  QString text = MainWindow::tr("%1개 중 %2개 이름 바꾸기 실패 (X)", nullptr, renames)
                     .arg(CountText(renames), CountText(failed));
  if (leftAtTemp > 0)
    text += MainWindow::tr(", 임시 이름에 남은 파일 %1개", nullptr, leftAtTemp)
                .arg(CountText(leftAtTemp));
  return text;
}

// What an apply that ran to its end did: renames of the renames asked for went, the others failed.
QString AppliedText(int asked, int renamed, int failed) {
  if (asked == 0)
    return MainWindow::tr("바꾼 파일이 없습니다. 새 이름이 모두 지금 이름과 같습니다.");
  const QString marked =
      MainWindow::tr("%2개 중 %1개의 이름을 바꾸지 못했습니다. 해당 행에 X 표시가 있습니다.",
                     nullptr, failed)
          .arg(CountText(failed), CountText(asked));
  if (renamed == 0)
    return MainWindow::tr("파일명을 바꾸지 못했습니다.") + QLatin1Char('\n') + marked;
  const QString done = MainWindow::tr("파일명 변경을 완료했습니다.");
  return failed == 0 ? done : done + QLatin1Char('\n') + marked;
}

// What an apply cancelled midway left: how many of the renames asked for went.
QString CancelledText(int asked, int renamed) {
  const QString cancelled = MainWindow::tr("파일명 변경을 취소했습니다.") + QLatin1Char('\n');
  if (renamed == 0) return cancelled + MainWindow::tr("모든 파일이 원래 이름 그대로입니다.");
  return cancelled + MainWindow::tr(
                         "파일 %2개 중 %1개가 새 이름으로 바뀌었습니다. 다시 적용하면 "
                         "나머지를 바꿉니다.",
                         nullptr, renamed)
                         .arg(CountText(renamed), CountText(asked));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(CaptionTitle());
  setFont(WindowFont());
  BuildCaptionBar();
  grid = new FileGrid(list_, this);
  grid->setObjectName(QStringLiteral("grid"));
  BuildPanel();
  statusBar = new StatusBar(Credit(), this);
  statusBar->setObjectName(QStringLiteral("statusBar"));
  LayOut();
  SetTabOrder();
  NameForScreenReaders();
  ConnectHandlers();
  deleteFindEdit->setFocus();
  grid->setMinimumHeight(kMinimumGridHeight);
  // Never taller or wider than the screen: at a large scale the grid gives way, so that Apply
  // and the status bar stay in view, and on a screen narrower than the panel the panel scrolls.
  new ScreenFit(*this, QSize(kMinimumWidth, captionBar->height() + kMinimumGridHeight +
                                                kPanelHeight + statusBar->height()));
  setGeometry(CentredGeometry(QSize(kClientWidth, kClientHeight), minimumSize(),
                              screen()->availableGeometry()));
  new WindowEdges(*this);  // last, so that its strips lie above every control

  // The grid and the edits take no drops themselves, so a drop anywhere lands here.
  setAcceptDrops(true);
  for (int column : {DiskNameColumn, FolderColumn, IntakeNameColumn}) grid->HideColumn(column);
}

// The grid reads the list until it is gone, and the list, a member, would go before the
// controls, which the base class deletes.
MainWindow::~MainWindow() { delete grid; }

void MainWindow::BuildCaptionBar() {
  captionBar = new CaptionBar(CaptionTitle(), this);
  captionBar->setObjectName(QStringLiteral("captionBar"));
  aboutButton = new QToolButton(captionBar);
  aboutButton->setObjectName(QStringLiteral("aboutButton"));
  aboutButton->setGeometry(4, 4, 29, 22);
  aboutButton->setIcon(AppIcon());
  aboutButton->setIconSize(QSize(18, 18));
  aboutButton->setAutoRaise(true);
  aboutButton->setFocusPolicy(Qt::TabFocus);
  // The window's own command beside the window system's, where a right-click on the bar finds it.
  undoApplyAction = new QAction(tr("마지막 적용 되돌리기"), this);
  undoApplyAction->setObjectName(QStringLiteral("undoApplyAction"));
  undoApplyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
  undoApplyAction->setShortcutContext(Qt::WindowShortcut);
  addAction(undoApplyAction);
  captionBar->WindowMenu()->addSeparator();
  captionBar->WindowMenu()->addAction(undoApplyAction);
}

std::span<const MainWindow::PanelControl> MainWindow::PanelControls() {
  using W = MainWindow;
  // One control a line, as a table.
  // clang-format off
  static const PanelControl controls[] = {
      {&W::wildcardLabel, "wildcardLabel", QT_TR_NOOP("찾을 문자열에  * ?  사용가능"),
       {14, 9, 156, 12}, 0},
      // Delete what a pattern matches.
      {&W::deleteBevel, "deleteBevel", nullptr, {12, 25, 285, 37}, 0},
      {&W::deleteFindLabel, "deleteFindLabel", QT_TR_NOOP("찾을 문자열"), {19, 38, 64, 12}, 0},
      {&W::deleteFindEdit, "deleteFindEdit", nullptr, {94, 33, 121, 20}, 1},
      // Replace what a pattern matches.
      {&W::replaceBevel, "replaceBevel", nullptr, {12, 103, 285, 59}, 0},
      {&W::replaceFindLabel, "replaceFindLabel", QT_TR_NOOP("찾을 문자열"), {19, 112, 64, 12}, 0},
      {&W::replaceWithLabel, "replaceWithLabel", QT_TR_NOOP("바꿀 문자열"), {19, 139, 64, 12}, 0},
      {&W::replaceFindEdit, "replaceFindEdit", nullptr, {94, 108, 121, 20}, 11},
      {&W::replaceWithEdit, "replaceWithEdit", nullptr, {94, 135, 121, 20}, 12},
      // Insert a text.
      {&W::insertBevel, "insertBevel", nullptr, {12, 168, 285, 66}, 0},
      {&W::insertTextLabel, "insertTextLabel", QT_TR_NOOP("삽입 문자열"), {19, 179, 64, 12}, 0},
      {&W::insertTextEdit, "insertTextEdit", nullptr, {94, 174, 121, 20}, 16},
      {&W::insertAtDotCheck, "insertAtDotCheck", QT_TR_NOOP("확장자 있을 시 . 기준으로 삽입"),
       {19, 206, 196, 17}, 18},
      // Number the rows.
      {&W::numberBevel, "numberBevel", nullptr, {310, 10, 247, 115}, 0},
      {&W::digitsLabel, "digitsLabel", QT_TR_NOOP("숫자 자리수"), {319, 42, 64, 12}, 0},
      {&W::numberPartsLabel, "numberPartsLabel", QT_TR_NOOP("Prefix     Number  Suffix"),
       {398, 42, 136, 12}, 0},
      {&W::digitsCombo, "digitsCombo", nullptr, {321, 18, 64, 20}, 4},
      {&W::numberPrefixEdit, "numberPrefixEdit", nullptr, {398, 19, 45, 20}, 8},
      {&W::numberStartEdit, "numberStartEdit", nullptr, {449, 19, 45, 20}, 6},
      {&W::numberSuffixEdit, "numberSuffixEdit", nullptr, {500, 18, 45, 20}, 9},
      {&W::numberAtDotCheck, "numberAtDotCheck", QT_TR_NOOP("확장자 있을 시 . 기준으로 붙이기"),
       {318, 101, 210, 17}, 17},
      // The whole list.
      {&W::clearListButton, "clearListButton", QT_TR_NOOP("리스트 초기화"), {310, 210, 95, 25}, 19},
      {&W::applyButton, "applyButton", QT_TR_NOOP("바꾼 파일명 적용"), {435, 210, 122, 25}, 7},
  };
  // clang-format on
  return controls;
}

void MainWindow::BuildPanel() {
  panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("panel"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setFixedHeight(kPanelHeight);
  panel->setMinimumWidth(kClientWidth);
  panel->setFont(PanelFont());
  for (const PanelControl& row : PanelControls()) {
    std::visit(
        [this, &row](auto member) {
          using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
          const QString caption = row.caption ? tr(row.caption) : QString();
          auto* control = static_cast<Control*>(MakeControl(member, caption, panel));
          control->setObjectName(QString::fromLatin1(row.role));
          control->setGeometry(row.rect);
          this->*member = control;
        },
        row.member);
  }
  BuildOperationButtons();
  // The one control that stands out: it is the only one that touches the disk.
  QFont bold = applyButton->font();
  bold.setBold(true);
  applyButton->setFont(bold);
  // Red only while it can be pressed: disabled during an apply, it must look so.
  QPalette red = applyButton->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    red.setColor(group, QPalette::ButtonText, Qt::red);
  applyButton->setPalette(red);
}

void MainWindow::LayOut() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(captionBar);
  column->addWidget(grid, 1);  // only the list grows with the window
  column->addWidget(new PanelArea(*panel, this));
  column->addWidget(statusBar);
}

void MainWindow::SetTabOrder() {
  std::vector<QWidget*> order;
  for (const PanelControl& row : PanelControls()) {
    if (row.tab == 0) continue;
    if (order.size() < static_cast<std::size_t>(row.tab)) order.resize(row.tab);
    order[row.tab - 1] =
        std::visit([this](auto member) -> QWidget* { return this->*member; }, row.member);
  }
  for (const Operation* operation : Operations()) {
    if (!operation->panel.button) continue;
    const int tab = operation->panel.tab;
    if (order.size() < static_cast<std::size_t>(tab)) order.resize(tab);
    order[tab - 1] = ButtonOf(*operation);
  }
  order.push_back(grid);
  order.push_back(aboutButton);
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::NameForScreenReaders() {
  // A field is named by the label beside it. No label takes a mnemonic: the Korean captions
  // would have to grow a "(&F)" to carry one.
  const std::pair<QLabel*, QWidget*> labelled[] = {{deleteFindLabel, deleteFindEdit},
                                                   {replaceFindLabel, replaceFindEdit},
                                                   {replaceWithLabel, replaceWithEdit},
                                                   {insertTextLabel, insertTextEdit},
                                                   {digitsLabel, digitsCombo}};
  for (const auto& [label, field] : labelled) label->setBuddy(field);
  // One label stands over these three.
  numberPrefixEdit->setAccessibleName(tr("접두사"));
  numberStartEdit->setAccessibleName(tr("시작 번호"));
  numberSuffixEdit->setAccessibleName(tr("접미사"));
  for (QLineEdit* find : {deleteFindEdit, replaceFindEdit})
    find->setAccessibleDescription(wildcardLabel->text());
  grid->setAccessibleName(tr("파일 목록"));
  // Named for what a press does; the window menu is a key away.
  aboutButton->setAccessibleName(tr("Varnel 정보"));
  aboutButton->setAccessibleDescription(tr("메뉴 키 또는 Shift+F10: 창 메뉴"));
}

void MainWindow::ConnectHandlers() {
  connect(clearListButton, &QPushButton::clicked, this, &MainWindow::ClearList);
  connect(applyButton, &QPushButton::clicked, this, &MainWindow::ApplyNames);
  QSet<QLineEdit*> fieldsWithEnter;
  for (const Operation* operation : Operations()) {
    QPushButton* button = ButtonOf(*operation);
    if (!button) continue;
    connect(button, &QPushButton::clicked, this, [this, operation] { RunFromPanel(*operation); });
    // Enter in a field runs the button it belongs to; in a field of two buttons, the first's.
    for (const char* field : operation->panel.operandFields) {
      auto* edit = field ? panel->findChild<QLineEdit*>(QString::fromLatin1(field)) : nullptr;
      if (edit && !fieldsWithEnter.contains(edit)) {
        fieldsWithEnter.insert(edit);
        connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
      }
    }
  }
  connect(aboutButton, &QToolButton::clicked, this, &MainWindow::ShowAbout);
  // The window menu from the keyboard too: the menu key, or Shift+F10, on the button.
  aboutButton->setContextMenuPolicy(Qt::CustomContextMenu);
  OpenMenuOnShiftF10(*aboutButton);
  connect(aboutButton, &QWidget::customContextMenuRequested, this, [this] {
    captionBar->ShowWindowMenu(aboutButton->mapToGlobal(QPoint(0, aboutButton->height())));
  });
  connect(undoApplyAction, &QAction::triggered, this, &MainWindow::UndoLastApply);
  checker_ = new NameChecker(this);
  applier_ = new ApplyRunner(*this);
  // Told at once, drawn at once: the renames may take a while to reach a safe point.
  connect(applier_, &ApplyRunner::stopping, this, [this] {
    statusBar->ShowNotice(tr("멈추는 중…"));
    statusBar->repaint();
  });
  // A change never runs beside a check of the list before it (NameChecker::Settle).
  connect(grid, &FileGrid::listAboutToChange, checker_, &NameChecker::Settle);
  connect(grid, &FileGrid::listChanged, this, &MainWindow::CheckNames);
  connect(checker_, &NameChecker::checked, this, &MainWindow::ShowWhatWouldFail);
}

void MainWindow::ClearList() {
  grid->ChangeList([this] { list_.Clear(); });
}

void MainWindow::ApplyNames() {
  if (applier_->Running()) return;
  grid->FinishEditing();
  const RenameTally tally(list_);
  ApplyOutcome outcome;
  WithButtonDisabled(applyButton, [this, &tally, &outcome] { outcome = ApplyLocked(tally); });
  // What the apply left, not what it was asked: a cycle cancelled midway is taken back whole.
  if (StoppedShort(outcome, CancelledText(tally.Asked(), outcome.renamed))) return;
  ShowMessage(AppliedText(tally.Asked(), outcome.renamed, tally.Failed(outcome.failures)));
}

void MainWindow::CheckNames() {
  shownApplyRenames_ = std::exchange(applyRenames_, 0);
  shownApplyFailures_ = std::exchange(applyFailures_, 0);
  shownLeftAtTemp_ = std::exchange(leftAtTemp_, 0);
  checker_->Check(list_);
}

void MainWindow::ShowWhatWouldFail(const NameCheck& check) {
  grid->MarkFailing(check.failing);
  statusBar->ShowNotice(
      shownApplyFailures_ > 0
          ? ApplyFailureSummary(shownApplyRenames_, shownApplyFailures_, shownLeftAtTemp_)
          : FailureSummary(check));
}

ApplyOutcome MainWindow::ApplyLocked(const RenameTally& tally) {
  ApplyOutcome outcome;
  // A check under way would only hold memory and the processor the plan wants.
  grid->ChangeListOnDisk([this, &tally, &outcome] {
    WhileLocked([this, &tally, &outcome] {
      outcome = applier_->Run(list_, [this](const ApplyJob& job) { ShowApplyProgress(job); });
      applyRenames_ = tally.Asked();
      applyFailures_ = tally.Failed(outcome.failures);
      leftAtTemp_ = static_cast<int>(std::count_if(
          outcome.failures.begin(), outcome.failures.end(),
          [](const RowFailure& row) { return row.verdict == RowVerdict::LeftAtTemp; }));
      grid->MarkApplyFailures(outcome.failures);
    });
  });
  return outcome;
}

bool MainWindow::StoppedShort(const ApplyOutcome& outcome, const QString& cancelled) {
  if (closeAfterApply_) {
    close();
    return true;
  }
  // Without its journal the batch could not be undone after a crash, so nothing was renamed.
  if (!outcome.journalError.empty()) {
    const QString folder = JournalFolderText();
    ShowMessage(folder.isEmpty()
                    ? tr("작업 기록을 쓸 수 없어 파일명을 바꾸지 않았습니다.")
                    : tr("작업 기록을 쓸 수 없어 파일명을 바꾸지 않았습니다.\n작업 기록 폴더: %1")
                          .arg(folder));
    return true;
  }
  if (outcome.cancelled) ShowMessage(cancelled);
  return outcome.cancelled;
}

void MainWindow::WhileLocked(const std::function<void()>& work) {
  LockList(true);
  emit listLocked();
  struct Unlock {
    MainWindow& window;
    ~Unlock() {
      window.progress_.clear();
      window.LockList(false);
      window.statusBar->ShowNotice(QString());
      if (!window.closeAfterApply_) emit window.listFreed();
    }
  } unlock{*this};
  work();
}

void MainWindow::LockList(bool locked) {
  clearListButton->setEnabled(!locked);
  for (const Operation* operation : Operations())
    if (QPushButton* button = ButtonOf(*operation)) button->setEnabled(!locked);
  undoApplyAction->setEnabled(!locked);
  grid->SetListLocked(locked);
}

void MainWindow::ShowApplyProgress(const ApplyJob& job) {
  const int row = job.CurrentRow();
  const QModelIndex current = grid->currentIndex();
  if (current.row() + 1 != row || current.column() != NewNameColumn) {
    grid->SetCurrentColumn(NewNameColumn);
    grid->SetCurrentRow(row);
  }
  ShowRenameCount(job, tr("%2개 중 %1개 바꿈 (Esc: 취소)"));
}

void MainWindow::ShowRenameCount(const ApplyJob& job, const QString& text) {
  if (applier_->Stopping())
    statusBar->ShowNotice(tr("멈추는 중…"));
  else if (applier_->Running() && job.Planned() > 0)
    ShowProgress(text.arg(CountText(job.Renamed()), CountText(job.Planned())));
}

void MainWindow::ShowProgress(const QString& progress) {
  progress_ = progress;
  QStringList parts;
  if (!progress_.isEmpty()) parts << progress_;
  if (waitingPaths_ > 0) parts << tr("끝나면 파일 %1개를 추가합니다").arg(CountText(waitingPaths_));
  statusBar->ShowNotice(parts.join(QStringLiteral(" · ")));
}

void MainWindow::ShowWaitingPaths(int paths) {
  waitingPaths_ = paths;
  if (applier_->Running() && !applier_->Stopping()) ShowProgress(progress_);
}

void MainWindow::UndoLastApply() {
  if (applier_->Running()) return;
  grid->FinishEditing();
  std::optional<UndoBatch> undo = UndoOfNewestOrSayWhyNot();
  if (!undo) return;
  if (AskYesNo(tr("마지막 적용을 되돌릴까요?\n파일 %1개의 이름을 원래대로 되돌립니다.")
                   .arg(CountText(static_cast<int>(CountInUse(undo->list))))))
    RunUndo(*undo);
}

void MainWindow::OfferUndoOfInterruptedApply() {
  std::string journal;
  std::time_t interruptedOn = 0;
  std::size_t files = 0;
  try {
    const std::vector<JournalRecord> history = JournalHistory(DefaultJournalFolder());
    const JournalRecord* batch = InterruptedBatch(history);
    if (!batch) return;
    journal = batch->path;
    files = batch->header.entries;
    interruptedOn = history.front().header.started;
  } catch (const JournalError&) {
    return;  // with nowhere for journals, there is none to offer
  }
  // The files away from their old names are counted as the undo finds them: at a temporary name,
  // or where an interrupted undo of the batch left them.
  std::optional<UndoBatch> undo = UndoOrSayWhyNot(journal);
  if (!undo) return;
  const QString date = QLocale().toString(
      QDateTime::fromSecsSinceEpoch(static_cast<qint64>(interruptedOn)), QLocale::ShortFormat);
  if (AskYesNo(tr("%1에 파일명 변경이 중단되었습니다: 파일 %3개 중 %2개의 이름이 "
                  "바뀌었습니다. 되돌릴까요?")
                   .arg(date, CountText(static_cast<int>(CountInUse(undo->list))),
                        CountText(static_cast<int>(files)))))
    RunUndo(*undo);
}

void MainWindow::RunUndo(UndoBatch& undo) {
  ApplyOutcome outcome;
  // The files moved on disk: the list's own undo steps before this name files that are gone.
  // Apply is held down as during an apply: an apply now would plan from the old names.
  WithButtonDisabled(applyButton, [this, &undo, &outcome] {
    grid->ChangeListOnDisk([this, &undo, &outcome] {
      WhileLocked([this, &undo, &outcome] {
        outcome = applier_->Run(
            undo.list,
            [this](const ApplyJob& job) {
              ShowRenameCount(job, tr("%2개 중 %1개 되돌림 (Esc: 취소)"));
            },
            undo.Settings());
        ShowUndoneRows(list_, undo.list);
      });
    });
  });
  if (StoppedShort(outcome, tr("되돌리기를 취소했습니다.\n되돌린 파일은 그대로 두었습니다.")))
    return;
  const int failed = static_cast<int>(outcome.failures.size());
  ShowMessage(
      failed == 0
          ? tr("적용을 되돌렸습니다.")
          : tr("적용을 되돌렸습니다.\n파일 %1개는 되돌리지 못했습니다.").arg(CountText(failed)));
}

void MainWindow::ShowAbout() { ShowNotice(Notice()); }

void MainWindow::BuildOperationButtons() {
  for (const Operation* operation : Operations()) {
    const PanelPart& part = operation->panel;
    if (!part.button) continue;
    auto* button = new QPushButton(tr(part.caption), panel);
    button->setObjectName(QString::fromLatin1(part.button));
    button->setGeometry(part.x, part.y, part.width, part.height);
    for (const SettingField& field : part.settingFields)
      if (field.role)
        ShowInitialValue(panel->findChild<QWidget*>(QString::fromLatin1(field.role)),
                         DescriptionOf(field.setting));
  }
}

QPushButton* MainWindow::ButtonOf(const Operation& operation) const {
  if (!operation.panel.button) return nullptr;
  return panel->findChild<QPushButton*>(QString::fromLatin1(operation.panel.button));
}

void MainWindow::RunFromPanel(const Operation& operation) {
  const PanelPart& part = operation.panel;
  std::vector<std::string> operands;
  for (int i = 0; i < operation.operandCount; ++i)
    operands.push_back(
        ValueOf(panel->findChild<QWidget*>(QString::fromLatin1(part.operandFields[i]))));
  SettingValues settings;  // the host's code page: names here are UTF-8
  for (const SettingField& field : part.settingFields)
    if (field.role)
      settings.Set(field.setting,
                   ValueOf(panel->findChild<QWidget*>(QString::fromLatin1(field.role))));
  WithButtonDisabled(ButtonOf(operation), [&] {
    grid->ChangeList([&] { RunOperation(list_, operation, operands, settings); });
  });
  if (part.done) ShowMessage(tr(part.done));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  AcceptFileDrag(*event, applier_->Running());
}

// The window system would otherwise answer each move with the action the source proposes, a
// move while Shift is held, and the file manager shows, and may act on, a move.
void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  AcceptFileDrag(*event, applier_->Running());
}

void MainWindow::dropEvent(QDropEvent* event) {
  if (AcceptFileDrag(*event, applier_->Running())) AddDroppedFiles(*event->mimeData());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!applier_->Running()) return QWidget::closeEvent(event);
  applier_->Cancel();
  closeAfterApply_ = true;
  event->ignore();
}

void MainWindow::AddDroppedFiles(const QMimeData& data) {
  // A name still being typed belongs to its row before the drop may fill that row.
  grid->FinishEditing();
  // Each path becomes a row as it is read, so that a million paths are never held twice.
  grid->ChangeList([this, &data] {
    ForEachLocalPath(data.data(QString::fromLatin1(kUriListType)),
                     [this](std::string_view path) { list_.AddGivenPath(path); });
  });
}

void MainWindow::AddPaths(const std::vector<std::string>& paths) {
  // A name still being typed belongs to its row before the drop may fill that row.
  grid->FinishEditing();
  grid->ChangeList([this, &paths] {
    for (const std::string& path : paths) list_.AddGivenPath(path);
  });
}

}  // namespace varnel
