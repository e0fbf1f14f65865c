// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one window of the program. It owns the file list and every control, takes in
// dropped files and runs the panel's operations over the list.

#include <QRect>
#include <QWidget>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "filelist/FileList.h"
#include "ops/Operation.h"

class QAction;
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
class ApplyRunner;
struct ApplyOutcome;
class CaptionBar;
class FileGrid;
class NameChecker;
class RenameTally;
class StatusBar;
struct NameCheck;
struct UndoBatch;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 572;
  static constexpr int kClientHeight = 640;
  static constexpr int kPanelHeight = 253;
  // The smallest the window can be made: the whole panel and status bar, and the list's header
  // with one row above them; on a narrower screen, as wide as the screen (ScreenFit.h).
  static constexpr int kMinimumWidth = kClientWidth;
  static constexpr int kMinimumGridHeight = 2 * 22 + 2;

  // Builds the window and every control over an empty list, and takes drops from then on.
  explicit MainWindow(QWidget* parent = nullptr);
  // Takes the grid down before the list it shows.
  ~MainWindow() override;

  // Adds every path (raw bytes) as a row, in order, as a drop of them would; then shows the list.
  void AddPaths(const std::vector<std::string>& paths);

  // One control of the panel. Its kind is the type of the member that holds it.
  using PanelMember = std::variant<QFrame * MainWindow::*, QLabel * MainWindow::*,
                                   QLineEdit * MainWindow::*, QPushButton * MainWindow::*,
                                   QCheckBox * MainWindow::*, QComboBox * MainWindow::*>;
  struct PanelControl {
    PanelMember member;
    const char* role;     // its objectName
    const char* caption;  // before translation: a label's or button's text, an edit's first
                          // text, the combo box's choice at start; null for none
    QRect rect;           // on the panel
    int tab;              // its place in the tab order, from 1; 0 for a control without focus
  };
  // The whole panel, in the order its controls are made: a frame before what it frames, so
  // that it lies beneath. The tab order goes on from the panel to the grid and the about button.
  static std::span<const PanelControl> PanelControls();

 public slots:
  // Empties the list down to one free row.
  void ClearList();
  // Renames every listed file on disk; then "파일명 변경을 완료했습니다.", and below it how many
  // renames failed, if any did. The window keeps running meanwhile, showing the progress, and
  // Escape cancels; it returns at the end.
  void ApplyNames();
  // Shows the notice about the program.
  void ShowAbout();
  // Undoes the newest batch that is neither undone nor an undo, as varnel-cli --undo does,
  // once the user has agreed to the number of files; the rows of the files that went back
  // show their names again. It runs like the apply: progress, Escape, the list locked.
  void UndoLastApply();
  // When the newest journal is of a batch that was interrupted, offers to undo it.
  void OfferUndoOfInterruptedApply();
  // The number of paths that wait for the apply or undo under way to end, to become rows then;
  // the status bar tells it beside the progress.
  void ShowWaitingPaths(int paths);

 signals:
  // An apply or an undo begins to change the files: the list may not change until listFreed.
  void listLocked();
  // The apply or undo has ended and the window stays open: paths may become rows again.
  void listFreed();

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
  // The frame.
  CaptionBar* captionBar{};
  QToolButton* aboutButton{};
  FileGrid* grid{};
  QFrame* panel{};
  StatusBar* statusBar{};
  // In the caption bar's menu, and Ctrl+Alt+Z: UndoLastApply.
  QAction* undoApplyAction{};

  // The control panel: what the operations read. The buttons that run them are made from the
  // table of operations (ops/Operation.h). Tests find these by their object names, as a user's
  // tools do.
  QLineEdit* deleteFindEdit{};
  QLineEdit* numberStartEdit{};
  QLineEdit* numberPrefixEdit{};
  QLineEdit* numberSuffixEdit{};
  QLineEdit* replaceFindEdit{};
  QLineEdit* replaceWithEdit{};
  QLineEdit* insertTextEdit{};
  QPushButton* clearListButton{};
  QPushButton* applyButton{};
  QComboBox* digitsCombo{};
  QCheckBox* numberAtDotCheck{};
  QCheckBox* insertAtDotCheck{};
  QLabel* numberPartsLabel{};
  QLabel* deleteFindLabel{};
  QLabel* replaceFindLabel{};
  QLabel* replaceWithLabel{};
  QLabel* insertTextLabel{};
  QLabel* digitsLabel{};
  QLabel* wildcardLabel{};
  QFrame* deleteBevel{};
  QFrame* replaceBevel{};
  QFrame* numberBevel{};
  QFrame* insertBevel{};

  void BuildCaptionBar();
  // Makes every control of PanelControls, on the panel.
  void BuildPanel();
  void LayOut();
  void SetTabOrder();
  // Gives every control that shows no text of its own what a screen reader says of it.
  void NameForScreenReaders();
  void ConnectHandlers();
  // Adds every dropped path to the list through AddPaths.
  void AddDroppedFiles(const QMimeData& data);
  // Makes the button of every operation that has one on the panel, and gives the controls
  // of the settings they read their values at start.
  void BuildOperationButtons();
  // The button of the operation; null for an operation without one.
  QPushButton* ButtonOf(const Operation& operation) const;
  // Runs the operation over the list with the operands and settings that the panel holds, as
  // its button does; then shows its message, if it has one.
  void RunFromPanel(const Operation& operation);
  // After every change of the list: has it checked, and tells the outcome of the last apply
  // with the first check after it, none later.
  void CheckNames();
  // Draws the names that an apply would not give in red and says how many in the status bar,
  // or how many renames the apply just made failed.
  void ShowWhatWouldFail(const NameCheck& check);

  FileList list_;
  NameChecker* checker_{};
  int applyRenames_ = 0;       // rows the last apply was to rename, until the list changes again
  int shownApplyRenames_ = 0;  // the same, for the check under way
  int applyFailures_ = 0;      // of those, the rows it marked "X"
  int shownApplyFailures_ = 0;
  int leftAtTemp_ = 0;  // of those, the files the apply left at a temporary name
  int shownLeftAtTemp_ = 0;

  // Runs the apply with the list locked, and returns at its end with the list marked; tally was
  // taken of the list before.
  ApplyOutcome ApplyLocked(const RenameTally& tally);
  // After an apply or an undo: closes the window when that was asked for meanwhile, or says why
  // the run renamed nothing (no journal) or stopped early (cancelled, in the words given);
  // false when it ran to its end.
  bool StoppedShort(const ApplyOutcome& outcome, const QString& cancelled);
  // Runs an undo with the list locked, then shows its rows and its outcome.
  void RunUndo(UndoBatch& undo);
  // Runs work, an apply or an undo, with the list locked; the credit shows again after.
  void WhileLocked(const std::function<void()>& work);
  // Every control that could change the list refuses to while an apply runs.
  void LockList(bool locked);
  // The current cell on the row being renamed, and the count in the first status panel.
  void ShowApplyProgress(const ApplyJob& job);
  // text with the renames made and planned in the first status panel, or that the renames
  // are stopping.
  void ShowRenameCount(const ApplyJob& job, const QString& text);
  // progress in the first status panel, and after it how many paths wait, if any do.
  void ShowProgress(const QString& progress);

  ApplyRunner* applier_{};
  bool closeAfterApply_ = false;
  int waitingPaths_ = 0;
  QString progress_;  // the apply's or undo's last count shown
};

}  // namespace varnel
