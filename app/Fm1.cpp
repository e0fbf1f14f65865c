#include "Fm1.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QEventLoop>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <functional>
#include <utility>
#include <thread>

#include "Apply.h"
#include "Check.h"
#include "AppPicture.h"
#include "AppTitle.h"
#include "CaptionBar.h"
#include "CodePage.h"
#include "DropIntake.h"
#include "FileGrid.h"
#include "MessageBoxes.h"
#include "NameChecker.h"
#include "StatusBar.h"
#include "WindowEdges.h"

namespace varnel {

namespace {

// About the rate a screen shows; the apply's progress is shown no more often than this.
constexpr int kApplyRepaintMs = 25;
// Rows marked after an apply between two turns of the event loop: a few milliseconds' work.
constexpr std::size_t kRowsMarkedAtOnce = 50000;

std::function<void(int)>& ApplyRowHook() {
  static std::function<void(int)> hook;
  return hook;
}

// Counts as the status panel shows them: 12,345.
QString Grouped(int count) { return QLocale(QLocale::English).toString(count); }

// While an apply runs, Escape anywhere in the window cancels it. The filter sits on the
// application, so that no control with the keyboard focus takes the key first.
class EscapeCancels : public QObject {
 public:
  EscapeCancels(const QWidget& window, ApplyJob& job) : window_(window), job_(job) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
      return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_) return false;
    job_.Cancel();
    return true;
  }

 private:
  const QWidget& window_;
  ApplyJob& job_;
};

QString Credit() { return TF1::tr("Varnel 1.7 · 파일 이름을 한 번에 바꿉니다"); }
QString Notice() {
  return TF1::tr(
      "Varnel 1.7\n\n"
      "여러 파일의 이름을 한 번에 바꾸는 프로그램입니다.\n"
      "파일이나 폴더를 창에 끌어다 놓고 새 이름을 만든 다음 \"바꾼 파일명 적용\"을 누르세요.\n"
      "이미 있는 파일은 덮어쓰지 않으며, 처음 이름은 언제든 되돌릴 수 있습니다.");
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
  font.setFamilies({QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic")});
#else
  font.setFamilies({QStringLiteral("NanumGothic")});
#endif
  font.setPixelSize(12);
  return font;
}

template <class Control>
Control* Place(Control* control, const char* name, const QRect& geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

QFrame* MakeBevel(QWidget* panel, const char* name, const QRect& geometry) {
  auto* bevel = Place(new QFrame(panel), name, geometry);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return bevel;
}

// Names on disk are bytes; the host's code page is UTF-8, so a text becomes its UTF-8 bytes.
std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

TextSetting TextOf(const QLineEdit* edit) {
  return [edit] { return Bytes(edit->text()); };
}

FlagSetting TickOf(const QCheckBox* box) {
  return [box] { return box->isChecked(); };
}

// Runs work with button disabled, so that the button shows it is busy; enabled again after.
// Disabling hands the keyboard focus on to the next control, so it is given back: a second
// Space must press the same button again, not the one after it.
void WithButtonDisabled(QPushButton* button, const std::function<void()>& work) {
  struct Enable {
    QPushButton* button;
    bool hadFocus;
    ~Enable() {
      button->setEnabled(true);
      if (hadFocus) button->setFocus(Qt::OtherFocusReason);
    }
  } enableAgain{button, button->hasFocus()};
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
  int exist = 0, twice = 0, refused = 0, gone = 0;
  for (const RowCheck& row : check.failing) {
    switch (row.verdict) {
      case RowVerdict::DuplicateTarget:
      case RowVerdict::SameFileTwice:
        ++twice;
        break;
      case RowVerdict::RefusedName:
      case RowVerdict::NameTooLong:
        ++refused;
        break;
      case RowVerdict::NoFile:
        ++gone;
        break;
      default:
        ++exist;
        break;
    }
  }
  QStringList reasons;
  if (exist > 0) reasons << TF1::tr("이미 있음 %1").arg(exist);
  if (twice > 0) reasons << TF1::tr("중복 %1").arg(twice);
  if (refused > 0) reasons << TF1::tr("쓸 수 없는 이름 %1").arg(refused);
  if (gone > 0) reasons << TF1::tr("파일 없음 %1").arg(gone);
  return TF1::tr("%1개 중 %2개 실패 예정: %3")
      .arg(check.inUse)
      .arg(check.failing.size())
      .arg(reasons.join(QStringLiteral(", ")));
}

}  // namespace

TF1::TF1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("F1"));
  setWindowTitle(AppTitle());
  setFont(WindowFont());
  BuildCaptionBar();
  Grid1 = new FileGrid(list_, this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  BuildPanel();
  AdvOfficeStatusBar1 = new StatusBar(Credit(), this);
  AdvOfficeStatusBar1->setObjectName(QStringLiteral("AdvOfficeStatusBar1"));
  LayOut();
  SetTabOrder();
  ConnectHandlers();
  Edit1->setFocus();
  Grid1->setMinimumHeight(kMinimumGridHeight);
  setMinimumSize(kMinimumWidth, AdvToolBarPager1->height() + kMinimumGridHeight + kPanelHeight +
                                    AdvOfficeStatusBar1->height());
  resize(kClientWidth, kClientHeight);
  new WindowEdges(*this);  // last, so that its strips lie above every control
  CentreOnScreen();

  // The grid and the edits take no drops themselves, so a drop anywhere lands here.
  setAcceptDrops(true);
  for (int column : {DiskNameColumn, FolderColumn, IntakeNameColumn}) Grid1->HideColumn(column);
}

// The grid reads the list until it is gone, and the list, a member, would go before the
// controls, which the base class deletes.
TF1::~TF1() { delete Grid1; }

void TF1::BuildCaptionBar() {
  AdvToolBarPager1 = new CaptionBar(CaptionTitle(), this);
  AdvToolBarPager1->setObjectName(QStringLiteral("AdvToolBarPager1"));
  AdvShapeButton1 = Place(new QToolButton(AdvToolBarPager1), "AdvShapeButton1", {4, 4, 29, 22});
  AdvShapeButton1->setIcon(AppIcon());
  AdvShapeButton1->setIconSize(QSize(18, 18));
  AdvShapeButton1->setAutoRaise(true);
  AdvShapeButton1->setFocusPolicy(Qt::TabFocus);
}

void TF1::BuildPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(kPanelHeight);
  Panel1->setFont(PanelFont());
  BuildStaticTexts();  // first, so that the bevels lie beneath the controls they frame
  BuildFocusControls();
}

void TF1::BuildStaticTexts() {
  Bevel1 = MakeBevel(Panel1, "Bevel1", {12, 25, 285, 37});
  Bevel2 = MakeBevel(Panel1, "Bevel2", {12, 103, 285, 59});
  Bevel4 = MakeBevel(Panel1, "Bevel4", {12, 168, 285, 66});
  Bevel3 = MakeBevel(Panel1, "Bevel3", {310, 10, 247, 115});
  auto label = [this](const char* name, const QString& caption, const QRect& geometry) {
    return Place(new QLabel(caption, Panel1), name, geometry);
  };
  Label7 = label("Label7", tr("찾을 문자열에  * ?  사용가능"), {14, 9, 156, 12});
  Label2 = label("Label2", tr("찾을 문자열"), {19, 38, 64, 12});
  Label3 = label("Label3", tr("찾을 문자열"), {19, 112, 64, 12});
  Label4 = label("Label4", tr("바꿀 문자열"), {19, 139, 64, 12});
  Label5 = label("Label5", tr("삽입 문자열"), {19, 179, 64, 12});
  Label6 = label("Label6", tr("숫자 자리수"), {319, 42, 64, 12});
  Label1 = label("Label1", QStringLiteral("Prefix     Number  Suffix"), {398, 42, 136, 12});
}

void TF1::BuildFocusControls() {
  auto edit = [this](const char* name, const QRect& geometry) {
    auto* control = Place(new QLineEdit(Panel1), name, geometry);
    control->setAcceptDrops(false);  // a file dropped here goes to the list like anywhere else
    return control;
  };
  auto button = [this](const char* name, const QString& caption, const QRect& geometry) {
    return Place(new QPushButton(caption, Panel1), name, geometry);
  };
  auto checkBox = [this](const char* name, const QString& caption, const QRect& geometry) {
    return Place(new QCheckBox(caption, Panel1), name, geometry);
  };
  Edit1 = edit("Edit1", {94, 33, 121, 20});
  Button1 = button("Button1", tr("삭제 하기"), {221, 32, 70, 25});
  Button3 = button("Button3", tr("앞에 숫자 붙이기"), {318, 64, 111, 25});
  ComboBox1 = Place(new QComboBox(Panel1), "ComboBox1", {321, 18, 64, 20});
  ComboBox1->addItems({QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000"),
                       QStringLiteral("0000")});
  ComboBox1->setCurrentIndex(2);
  Button4 = button("Button4", tr("뒤에 숫자 붙이기"), {435, 64, 111, 25});
  Edit2 = edit("Edit2", {449, 19, 45, 20});
  Edit2->setText(QStringLiteral("1"));
  Button5 = button("Button5", tr("바꾼 파일명 적용"), {435, 210, 122, 25});
  QFont bold = Button5->font();
  bold.setBold(true);
  Button5->setFont(bold);
  QPalette red = Button5->palette();
  red.setColor(QPalette::ButtonText, Qt::red);
  Button5->setPalette(red);
  Edit3 = edit("Edit3", {398, 19, 45, 20});
  Edit4 = edit("Edit4", {500, 18, 45, 20});
  Button6 = button("Button6", tr("원본 파일명으로 되돌리기"), {310, 159, 247, 25});
  Edit5 = edit("Edit5", {94, 108, 121, 20});
  Edit6 = edit("Edit6", {94, 135, 121, 20});
  Button7 = button("Button7", tr("바꾸기"), {221, 133, 70, 25});
  Button9 = button("Button9", tr("앞에 삽입"), {221, 173, 70, 25});
  Button10 = button("Button10", tr("뒤에 삽입"), {221, 202, 70, 25});
  Edit7 = edit("Edit7", {94, 174, 121, 20});
  CheckBox1 = checkBox("CheckBox1", tr("확장자 있을 시 . 기준으로 붙이기"),
                       {318, 101, 210, 17});
  CheckBox2 = checkBox("CheckBox2", tr("확장자 있을 시 . 기준으로 삽입"),
                       {19, 206, 196, 17});
  Button2 = button("Button2", tr("리스트 초기화"), {310, 210, 95, 25});
  Button8 = button("Button8", tr("숫자 [0123456789] 삭제 하기"), {12, 68, 169, 25});
}

void TF1::LayOut() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(AdvToolBarPager1);
  column->addWidget(Grid1, 1);  // only the list grows with the window
  column->addWidget(Panel1);
  column->addWidget(AdvOfficeStatusBar1);
}

void TF1::SetTabOrder() {
  QWidget* const order[] = {Edit1,    Button1,   Button3,   ComboBox1, Button4, Edit2,
                            Button5,  Edit3,     Edit4,     Button6,   Edit5,   Edit6,
                            Button7,  Button9,   Button10,  Edit7,     CheckBox1, CheckBox2,
                            Button2,  Button8,   Grid1,     AdvShapeButton1};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TF1::ConnectHandlers() {
  const std::pair<QPushButton*, void (TF1::*)()> handlers[] = {
      {Button1, &TF1::Button1Click}, {Button2, &TF1::Button2Click},
      {Button3, &TF1::Button3Click}, {Button4, &TF1::Button4Click},
      {Button5, &TF1::Button5Click}, {Button6, &TF1::Button6Click},
      {Button7, &TF1::Button7Click}, {Button8, &TF1::Button8Click},
      {Button9, &TF1::Button9Click}, {Button10, &TF1::Button10Click}};
  for (const auto& [button, handler] : handlers)
    connect(button, &QPushButton::clicked, this, handler);
  connect(AdvShapeButton1, &QToolButton::clicked, this, &TF1::AdvShapeButton1Click);
  checker_ = new NameChecker(this);
  // A change never runs beside a check of the list before it (NameChecker::Settle).
  connect(Grid1, &FileGrid::listAboutToChange, checker_, &NameChecker::Settle);
  connect(Grid1, &FileGrid::listChanged, this, &TF1::CheckNames);
  connect(checker_, &NameChecker::checked, this, &TF1::ShowWhatWouldFail);
}

void TF1::CentreOnScreen() {
  const QRect screen = this->screen()->availableGeometry();
  // On a screen smaller than the window the caption bar stays on it, so it can be dragged.
  move(screen.left() + std::max(0, (screen.width() - width()) / 2),
       screen.top() + std::max(0, (screen.height() - height()) / 2));
}

void TF1::Button1Click() {
  WithButtonDisabled(Button1, [this] {
    Grid1->ChangeList([this] { DeleteMatchedSweep(list_, Bytes(Edit1->text()), HostCodePage()); });
  });
  ShowMessage(tr("삭제완료"));
}

void TF1::Button2Click() {
  Grid1->ChangeList([this] { list_.Clear(); });
}

void TF1::Button3Click() { NumberRows(Placement::Front); }

void TF1::Button4Click() { NumberRows(Placement::End); }

void TF1::Button5Click() {
  if (applying_) return;
  ApplyOutcome outcome;
  WithButtonDisabled(Button5, [this, &outcome] { outcome = ApplyBesideTheWindow(); });
  if (closeAfterApply_) {
    close();
    return;
  }
  // Without its journal the batch could not be undone after a crash, so nothing was renamed.
  if (!outcome.journalError.empty()) {
    ShowMessage(tr("작업 기록을 쓸 수 없어 파일명을 바꾸지 않았습니다.\n") +
                QString::fromUtf8(outcome.journalError));
    return;
  }
  if (outcome.cancelled) {
    ShowMessage(tr("파일명 변경을 취소했습니다.\n바꾼 파일은 그대로 두었으며, 다시 적용하면 "
                   "나머지를 바꿉니다."));
    return;
  }
  ShowMessage(tr("파일명 변경을 완료했습니다."));
}

void TF1::CheckNames() {
  shownApplyFailures_ = std::exchange(applyFailures_, 0);
  checker_->Check(list_);
}

void TF1::ShowWhatWouldFail(const NameCheck& check) {
  Grid1->MarkFailing(check.failing);
  AdvOfficeStatusBar1->ShowNotice(shownApplyFailures_ > 0
                                      ? tr("%1개 중 %2개 이름 바꾸기 실패 (X)")
                                            .arg(check.inUse)
                                            .arg(shownApplyFailures_)
                                      : FailureSummary(check));
}

// The renames run on a thread of their own; this thread runs the window meanwhile, so that it
// repaints, moves and can cancel. The list is left alone by both until the end: the apply only
// reads it, and every control that could change it is locked. Then this thread marks the rows.
ApplyOutcome TF1::ApplyBesideTheWindow() {
  Grid1->FinishEditing();
  ApplyOutcome outcome;
  // A check under way would only hold memory and the processor the plan wants.
  Grid1->ChangeList([this, &outcome] {
    ApplySettings settings;
    settings.journal = true;
    settings.onCurrentRow = ApplyRowHook();
    ApplyJob job(list_, std::move(settings));
    applying_ = &job;
    LockList(true);
    const EscapeCancels escape(*this, job);
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread renamer([&job, &loop, &failure] {
      try {
        job.Run();
      } catch (...) {
        failure = std::current_exception();
      }
      QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    QTimer pace;
    pace.setInterval(kApplyRepaintMs);
    connect(&pace, &QTimer::timeout, this, [this, &job] { ShowApplyProgress(job); });
    ShowApplyProgress(job);
    pace.start();
    loop.exec();
    renamer.join();
    pace.stop();
    // A million rows take a while to mark: in slices, the window turning in between, still locked.
    if (!failure)
      while (!job.MarkSome(list_, kRowsMarkedAtOnce)) QCoreApplication::processEvents();
    applying_ = nullptr;
    LockList(false);
    AdvOfficeStatusBar1->ShowNotice(QString());
    if (failure) std::rethrow_exception(failure);
    outcome = job.Finish(list_);
    applyFailures_ = static_cast<int>(outcome.failures.size());
    // The current cell ends on the last row worked on.
    ShowApplyProgress(job);
  });
  return outcome;
}

void TF1::LockList(bool locked) {
  for (QPushButton* button :
       {Button1, Button2, Button3, Button4, Button6, Button7, Button8, Button9, Button10})
    button->setEnabled(!locked);
  Grid1->SetListLocked(locked);
}

void TF1::ShowApplyProgress(const ApplyJob& job) {
  const int row = job.CurrentRow();
  const QModelIndex current = Grid1->currentIndex();
  if (current.row() + 1 != row || current.column() != NewNameColumn) {
    Grid1->SetCurrentColumn(NewNameColumn);
    Grid1->SetCurrentRow(row);
  }
  if (applying_ && job.Planned() > 0)
    AdvOfficeStatusBar1->ShowNotice(
        tr("%2개 중 %1개 바꿈 (Esc: 취소)").arg(Grouped(job.Renamed()), Grouped(job.Planned())));
}

void TF1::Button6Click() {
  Grid1->ChangeList([this] { list_.Revert(); });
}

void TF1::Button7Click() {
  WithButtonDisabled(Button7, [this] {
    Grid1->ChangeList([this] {
      ReplaceMatchedSweep(list_, Bytes(Edit5->text()), Bytes(Edit6->text()), HostCodePage());
    });
  });
  ShowMessage(tr("바꾸기 완료"));
}

void TF1::Button8Click() {
  WithButtonDisabled(Button8, [this] { Grid1->ChangeList([this] { DeleteDigitsSweep(list_); }); });
  ShowMessage(tr("삭제완료"));
}

void TF1::Button9Click() { InsertIntoRows(Placement::Front); }

void TF1::Button10Click() { InsertIntoRows(Placement::End); }

void TF1::AdvShapeButton1Click() { ShowNotice(Notice()); }

NumberSettings TF1::NumberSettingsFromPanel() const {
  return {TextOf(Edit2), [this] { return Bytes(ComboBox1->currentText()); }, TextOf(Edit3),
          TextOf(Edit4), TickOf(CheckBox1)};
}

InsertSettings TF1::InsertSettingsFromPanel() const { return {TextOf(Edit7), TickOf(CheckBox2)}; }

void TF1::NumberRows(Placement where) {
  Grid1->ChangeList(
      [this, where] { NumberSweep(list_, where, NumberSettingsFromPanel(), HostCodePage()); });
}

void TF1::InsertIntoRows(Placement where) {
  Grid1->ChangeList(
      [this, where] { InsertSweep(list_, where, InsertSettingsFromPanel(), HostCodePage()); });
}

void TF1::dragEnterEvent(QDragEnterEvent* event) {
  AcceptFileDrag(*event, applying_ != nullptr);
}

// The window system would otherwise answer each move with the action the source proposes, a
// move while Shift is held, and the file manager shows, and may act on, a move.
void TF1::dragMoveEvent(QDragMoveEvent* event) {
  AcceptFileDrag(*event, applying_ != nullptr);
}

void TF1::dropEvent(QDropEvent* event) {
  if (AcceptFileDrag(*event, applying_ != nullptr)) WMDropFiles(*event->mimeData());
}

void TF1::closeEvent(QCloseEvent* event) {
  if (!applying_) return QWidget::closeEvent(event);
  applying_->Cancel();
  closeAfterApply_ = true;
  event->ignore();
}

void TF1::WMDropFiles(const QMimeData& data) {
  // A name still being typed belongs to its row before the drop may fill that row.
  Grid1->FinishEditing();
  // Each path becomes a row as it is read, so that a million paths are never held twice.
  Grid1->ChangeList([this, &data] {
    ForEachLocalPath(data.data(QString::fromLatin1(kUriListType)),
                     [this](std::string_view path) { list_.AddGivenPath(path); });
  });
}

void SetApplyRowHook(std::function<void(int row)> hook) { ApplyRowHook() = std::move(hook); }

void TF1::AddPaths(const std::vector<std::string>& paths) {
  // A name still being typed belongs to its row before the drop may fill that row.
  Grid1->FinishEditing();
  Grid1->ChangeList([this, &paths] {
    for (const std::string& path : paths) list_.AddGivenPath(path);
  });
}

}  // namespace varnel
