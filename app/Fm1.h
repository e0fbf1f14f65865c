#pragma once
// TF1: the one window of the program. It owns the file list and every control, takes in
// dropped files and runs the panel's operations over the list.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "FileList.h"
#include "Sweeps.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QToolButton;

namespace varnel {

class ApplyJob;
struct ApplyOutcome;
class CaptionBar;
class FileGrid;
class NameChecker;
class StatusBar;
struct NameCheck;

class TF1 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 572;
  static constexpr int kClientHeight = 640;
  static constexpr int kPanelHeight = 253;
  // The smallest the window can be made: the whole panel and status bar, and the list's header
  // with one row above them.
  static constexpr int kMinimumWidth = kClientWidth;
  static constexpr int kMinimumGridHeight = 2 * 22 + 2;

  // Builds the window and every control over an empty list, and takes drops from then on.
  explicit TF1(QWidget* parent = nullptr);
  // Takes the grid down before the list it shows.
  ~TF1() override;

  // Adds every path (raw bytes) as a row, in order, as a drop of them would; then shows the list.
  void AddPaths(const std::vector<std::string>& paths);

  // The frame.
  CaptionBar* AdvToolBarPager1{};
  QToolButton* AdvShapeButton1{};
  FileGrid* Grid1{};
  QFrame* Panel1{};
  StatusBar* AdvOfficeStatusBar1{};

  // The control panel: what the operations read and the buttons that run them.
  QLineEdit* Edit1{};
  QLineEdit* Edit2{};
  QLineEdit* Edit3{};
  QLineEdit* Edit4{};
  QLineEdit* Edit5{};
  QLineEdit* Edit6{};
  QLineEdit* Edit7{};
  QPushButton* Button1{};
  QPushButton* Button2{};
  QPushButton* Button3{};
  QPushButton* Button4{};
  QPushButton* Button5{};
  QPushButton* Button6{};
  QPushButton* Button7{};
  QPushButton* Button8{};
  QPushButton* Button9{};
  QPushButton* Button10{};
  QComboBox* ComboBox1{};
  QCheckBox* CheckBox1{};
  QCheckBox* CheckBox2{};
  QLabel* Label1{};
  QLabel* Label2{};
  QLabel* Label3{};
  QLabel* Label4{};
  QLabel* Label5{};
  QLabel* Label6{};
  QLabel* Label7{};
  QFrame* Bevel1{};
  QFrame* Bevel2{};
  QFrame* Bevel3{};
  QFrame* Bevel4{};

 public slots:
  // Deletes the text that the pattern of Edit1 matches; then "삭제완료".
  void Button1Click();
  // Empties the list down to one free row.
  void Button2Click();
  // Puts a number block in front of every new name.
  void Button3Click();
  // Puts a number block at the end of every new name.
  void Button4Click();
  // Renames every listed file on disk; then "파일명 변경을 완료했습니다.". The window keeps
  // running meanwhile, showing the progress, and Escape cancels; it returns at the end.
  void Button5Click();
  // Sets every new name back to the name the file had when it was dropped.
  void Button6Click();
  // Replaces what the pattern of Edit5 matches by the text of Edit6; then "바꾸기 완료".
  void Button7Click();
  // Deletes every decimal digit; then "삭제완료".
  void Button8Click();
  // Inserts the text of Edit7 in front of every new name.
  void Button9Click();
  // Inserts the text of Edit7 at the end of every new name.
  void Button10Click();
  // Shows the notice about the program.
  void AdvShapeButton1Click();

 protected:
  // Accepts a drag that carries local files, as a copy.
  void dragEnterEvent(QDragEnterEvent* event) override;
  // Keeps answering a copy while the drag moves over the window, whatever the source proposes.
  void dragMoveEvent(QDragMoveEvent* event) override;
  // Adds every dropped file to the list.
  void dropEvent(QDropEvent* event) override;
  // During an apply: cancels it, and closes once it has stopped.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildCaptionBar();
  void BuildPanel();
  void BuildStaticTexts();
  void BuildFocusControls();
  void LayOut();
  void SetTabOrder();
  void ConnectHandlers();
  void CentreOnScreen();
  // Adds every dropped path to the list through AddPaths.
  void WMDropFiles(const QMimeData& data);
  NumberSettings NumberSettingsFromPanel() const;
  InsertSettings InsertSettingsFromPanel() const;
  void NumberRows(Placement where);
  void InsertIntoRows(Placement where);
  // After every change of the list: has it checked, and tells the outcome of the last apply
  // with the first check after it, none later.
  void CheckNames();
  // Draws the names that an apply would not give in red and says how many in the status bar,
  // or how many renames the apply just made failed.
  void ShowWhatWouldFail(const NameCheck& check);

  FileList list_;
  NameChecker* checker_{};
  int applyFailures_ = 0;  // rows the last apply marked "X", until the list changes again
  int shownApplyFailures_ = 0;  // the same, for the check under way

  // Runs the apply on a thread of its own while this thread runs the window, and returns at its
  // end with the list marked.
  ApplyOutcome ApplyBesideTheWindow();
  // Every control that could change the list refuses to while an apply runs.
  void LockList(bool locked);
  // The current cell on the row being renamed, and the count in the first status panel.
  void ShowApplyProgress(const ApplyJob& job);

  ApplyJob* applying_ = nullptr;
  bool closeAfterApply_ = false;
};

// For tests: called on the apply's thread as each row's rename begins.
void SetApplyRowHook(std::function<void(int row)> hook);

}  // namespace varnel
