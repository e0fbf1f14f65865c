// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CaptionBar.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

#include "app/CaptionButton.h"
#include "app/WindowEdges.h"

namespace varnel {

CaptionBar::CaptionBar(const QString& title, QWidget* parent)
    : QWidget(parent),
      title_(title),
      minimise_(new CaptionButton(CaptionButton::Glyph::Minimise, this)),
      maximise_(new CaptionButton(CaptionButton::Glyph::Maximise, this)),
      close_(new CaptionButton(CaptionButton::Glyph::Close, this)),
      menu_(new QMenu(this)) {
  setFixedHeight(kHeight);
  setAccessibleName(title);
  minimise_->setObjectName(QStringLiteral("MinimiseButton"));
  maximise_->setObjectName(QStringLiteral("MaximiseButton"));
  close_->setObjectName(QStringLiteral("CloseButton"));
  menu_->setObjectName(QStringLiteral("windowMenu"));
  // The buttons show only pictures; a screen reader says these.
  minimise_->setAccessibleName(tr("최소화"));
  close_->setAccessibleName(tr("닫기"));
  NameMaximiseButton();
  connect(minimise_, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
  connect(maximise_, &QAbstractButton::clicked, this, &CaptionBar::ToggleMaximised);
  connect(close_, &QAbstractButton::clicked, this, [this] { window()->close(); });

  restoreAction_ =
      menu_->addAction(tr("이전 크기로(&R)"), this, [this] { window()->showNormal(); });
  moveAction_ = menu_->addAction(tr("이동(&M)"), this, [this] { StartFromMenu(Follow::Move); });
  sizeAction_ =
      menu_->addAction(tr("크기 조정(&S)"), this, [this] { StartFromMenu(Follow::Size); });
  menu_->addAction(tr("최소화(&N)"), this, [this] { window()->showMinimized(); });
  maximiseAction_ = menu_->addAction(tr("최대화(&X)"), this, [this] { window()->showMaximized(); });
  menu_->addSeparator();
  menu_->addAction(tr("닫기(&C)"), this, [this] { window()->close(); });

  // The maximise button shows the window's state, the caption its activation.
  window()->installEventFilter(this);
}

QRect CaptionBar::TitleRect() const {
  const int textWidth = fontMetrics().horizontalAdvance(title_);
  const int left = std::max(kTitleMinLeft, (width() - textWidth) / 2);
  return QRect(left, 0, textWidth, kBandHeight);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && event->type() == QEvent::WindowStateChange) {
    NameMaximiseButton();
    maximise_->update();
  }
  if (watched == window() && event->type() == QEvent::ActivationChange) ShowActivation();
  return QWidget::eventFilter(watched, event);
}

bool CaptionBar::event(QEvent* event) {
  if (follow_ != Follow::None && event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QWidget::event(event);
}

void CaptionBar::NameMaximiseButton() {
  maximise_->setAccessibleName(window()->isMaximized() ? tr("이전 크기로") : tr("최대화"));
}

void CaptionBar::ShowActivation() {
  update();
  for (CaptionButton* button : {minimise_, maximise_, close_}) button->update();
}

void CaptionBar::resizeEvent(QResizeEvent*) {
  const int top = (kBandHeight - CaptionButton::kSize) / 2;
  int left = width() - kButtonMargin - CaptionButton::kSize;
  for (CaptionButton* button : {close_, maximise_, minimise_}) {
    button->move(left, top);
    left -= CaptionButton::kSize + kButtonGap;
  }
}

void CaptionBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Greyed while another window is active, as the system's own inactive captions are.
  const bool active = window()->isActiveWindow();
  QLinearGradient band(0, 0, 0, kBandHeight);
  band.setColorAt(0, active ? QColor(0xe4, 0xee, 0xf9) : QColor(0xf0, 0xf2, 0xf5));
  band.setColorAt(1, active ? QColor(0xc4, 0xd6, 0xed) : QColor(0xdc, 0xe1, 0xe8));
  p.fillRect(0, 0, width(), kBandHeight, band);
  p.fillRect(0, kBandHeight, width(), height() - kBandHeight,
             active ? QColor(0x8d, 0xa6, 0xc7) : QColor(0xb8, 0xc2, 0xcf));
  p.setPen(active ? QColor(0x15, 0x42, 0x8b) : QColor(0x8c, 0x96, 0xa3));
  p.drawText(TitleRect(), Qt::AlignCenter, title_);
}

void CaptionBar::ShowWindowMenu(const QPoint& global) {
  UpdateMenu();
  menu_->popup(global);
}

// Run here rather than handed to the window system: not every window manager lets the arrow
// keys and Enter take part in a move it runs for the pointer, and the keys must work everywhere.
void CaptionBar::StartFromMenu(Follow follow) {
  follow_ = follow;
  followStart_ = window()->geometry();
  travel_ = QPoint();
  pointer_ = QCursor::pos();
  grabMouse();
  grabKeyboard();
}

void CaptionBar::Travel(const QPoint& by) {
  travel_ += by;
  if (follow_ == Follow::Move) {
    window()->move(followStart_.topLeft() + travel_);
    return;
  }
  const QRect sized = ResizedGeometry(followStart_, Qt::BottomEdge | Qt::RightEdge, travel_,
                                      window()->minimumSize());
  window()->setGeometry(sized);
  // At the smallest size the keys that grow the window again act at once.
  travel_ = QPoint(sized.width() - followStart_.width(), sized.height() - followStart_.height());
}

void CaptionBar::EndFollowing(bool keep) {
  if (!keep) window()->setGeometry(followStart_);
  follow_ = Follow::None;
  releaseMouse();
  releaseKeyboard();
}

void CaptionBar::keyPressEvent(QKeyEvent* event) {
  if (follow_ == Follow::None) return QWidget::keyPressEvent(event);
  const int step = event->modifiers() & Qt::ControlModifier ? kFineKeyStep : kKeyStep;
  switch (event->key()) {
    case Qt::Key_Escape:
      return EndFollowing(false);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return EndFollowing(true);
    case Qt::Key_Left:
      return Travel(QPoint(-step, 0));
    case Qt::Key_Right:
      return Travel(QPoint(step, 0));
    case Qt::Key_Up:
      return Travel(QPoint(0, -step));
    case Qt::Key_Down:
      return Travel(QPoint(0, step));
    default:
      return;
  }
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
  if (follow_ != Follow::None) {
    EndFollowing(true);
    return;
  }
  if (event->button() == Qt::RightButton) {
    ShowWindowMenu(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton || window()->isMaximized()) return;
  grab_ = event->globalPosition().toPoint() - window()->pos();
  moving_ = false;
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (follow_ != Follow::None) {
    const QPoint pointer = event->globalPosition().toPoint();
    Travel(pointer - std::exchange(pointer_, pointer));
    return;
  }
  if (!grab_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint mouse = event->globalPosition().toPoint();
  // Only a real drag moves the window, so that the two clicks of a double-click stay ours.
  if (!moving_ &&
      (mouse - window()->pos() - *grab_).manhattanLength() < QApplication::startDragDistance())
    return;
  // The grabbed point comes under the pointer first: a move the window system takes over goes
  // on from where the window is, and would leave it behind by the distance just waited for.
  window()->move(mouse - *grab_);
  if (std::exchange(moving_, true)) return;
  QWindow* handle = window()->windowHandle();
  if (handle && handle->startSystemMove()) grab_.reset();  // the window system has the mouse
}

void CaptionBar::mouseReleaseEvent(QMouseEvent*) { grab_.reset(); }

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ToggleMaximised();
}

void CaptionBar::ToggleMaximised() {
  grab_.reset();
  if (window()->isMaximized())
    window()->showNormal();
  else
    window()->showMaximized();
}

void CaptionBar::UpdateMenu() {
  const bool maximised = window()->isMaximized();
  restoreAction_->setEnabled(maximised || window()->isMinimized());
  moveAction_->setEnabled(!maximised);
  sizeAction_->setEnabled(!maximised);
  maximiseAction_->setEnabled(!maximised);
}

}  // namespace varnel
