// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strip at the top that stands in for the system's title bar. It shows
// the caption text and the window buttons, dimmed while another window is active, moves the
// window when dragged, toggles maximised on a double-click and opens the window menu on a
// right-click. Move and Size in that menu are run here, as the system's own are: the arrow keys
// move the window, or its bottom right corner, by 8 pixels (1 with Ctrl) and the pointer takes
// it along; Enter or a click keeps the result, Escape puts the window back.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>

class QAction;
class QMenu;

namespace varnel {

class CaptionButton;

class CaptionBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 29;
  static constexpr int kBandHeight = 28;     // the band that holds the caption and the buttons
  static constexpr int kTitleMinLeft = 100;  // the caption never starts nearer to the left end
  static constexpr int kButtonGap = 2;
  static constexpr int kButtonMargin = 4;

  // A bar for parent, the window it moves and whose state its buttons change.
  CaptionBar(const QString& title, QWidget* parent);

  // The caption text.
  // Where the caption text is drawn.
  QRect TitleRect() const;
  // Closes the window: the program ends.
  CaptionButton* CloseButton() const { return close_; }
  // Toggles between maximised and normal.
  CaptionButton* MaximiseButton() const { return maximise_; }
  // Minimises the window to the task bar.
  CaptionButton* MinimiseButton() const { return minimise_; }
  // The window menu (restore, move, size, minimise, maximise, close) that a right-click opens.
  QMenu* WindowMenu() const { return menu_; }
  // Opens the window menu at a point of the screen, its commands fitting the window's state.
  void ShowWindowMenu(const QPoint& global);
  // How far one arrow key moves or sizes the window during the menu's Move or Size.
  static constexpr int kKeyStep = 8;
  static constexpr int kFineKeyStep = 1;  // with Ctrl

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // During the menu's Move or Size every key is ours, Tab too.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Follow { None, Move, Size };

  // Moves or sizes the window by the keys and the pointer until Enter, a click or Escape.
  void StartFromMenu(Follow follow);
  // Adds to the distance travelled so far and takes the window there.
  void Travel(const QPoint& by);
  // Stops following the keys and the pointer; the window stays, or goes back when !keep.
  void EndFollowing(bool keep);
  // Names the maximise button by what a press does, maximise or restore.
  void NameMaximiseButton();
  // Repaints the caption and its buttons in the window's present activation.
  void ShowActivation();
  void ToggleMaximised();
  // Enables the menu's commands that make sense in the window's present state.
  void UpdateMenu();

  QString title_;
  CaptionButton* minimise_;
  CaptionButton* maximise_;
  CaptionButton* close_;
  QMenu* menu_;
  QAction* restoreAction_;
  QAction* maximiseAction_;
  QAction* moveAction_;
  QAction* sizeAction_;
  // Mouse position within the window when the left button went down on the bar, while held.
  std::optional<QPoint> grab_;
  bool moving_ = false;
  // During a menu's Move or Size: the window's geometry when it began, how far the keys and the
  // pointer have taken it since, and where the pointer was when last taken into account.
  Follow follow_ = Follow::None;
  QRect followStart_;
  QPoint travel_;
  QPoint pointer_;
};

}  // namespace varnel
