#pragma once
// The strip at the top that stands in for the system's title bar. It shows
// the caption text and the window buttons, moves the window when dragged, toggles maximised on
// a double-click and opens the window menu on a right-click. Move and Size in that menu hand
// the window to the window system, or let it follow the pointer until a click where the
// window system cannot take it.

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
  QString Title() const { return title_; }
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Follow { None, Move, Size };

  // Moves or sizes the window as the menu's command asks.
  void StartFromMenu(Follow follow);
  // Stops following the pointer; the window stays where it is, or goes back when !keep.
  void EndFollowing(bool keep);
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
  // Where the pointer and the window were when a menu's Move or Size began to follow it.
  Follow follow_ = Follow::None;
  QPoint followFrom_;
  QRect followStart_;
};

}  // namespace varnel
