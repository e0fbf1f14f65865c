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
  minimise_->setObjectName(QStringLiteral("MinimiseButton"));
  maximise_->setObjectName(QStringLiteral("MaximiseButton"));
  close_->setObjectName(QStringLiteral("CloseButton"));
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

  window()->installEventFilter(this);  // the maximise button shows the window's state
}

QRect CaptionBar::TitleRect() const {
  const int textWidth = fontMetrics().horizontalAdvance(title_);
  const int left = std::max(kTitleMinLeft, (width() - textWidth) / 2);
  return QRect(left, 0, textWidth, kBandHeight);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && event->type() == QEvent::WindowStateChange) maximise_->update();
  return QWidget::eventFilter(watched, event);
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
  QLinearGradient band(0, 0, 0, kBandHeight);
  band.setColorAt(0, QColor(0xe4, 0xee, 0xf9));
  band.setColorAt(1, QColor(0xc4, 0xd6, 0xed));
  p.fillRect(0, 0, width(), kBandHeight, band);
  p.fillRect(0, kBandHeight, width(), height() - kBandHeight, QColor(0x8d, 0xa6, 0xc7));
  p.setPen(QColor(0x15, 0x42, 0x8b));
  p.drawText(TitleRect(), Qt::AlignCenter, title_);
}

void CaptionBar::StartFromMenu(Follow follow) {
  QWindow* handle = window()->windowHandle();
  if (handle &&
      (follow == Follow::Move ? handle->startSystemMove()
                              : handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge)))
    return;
  // The window system cannot take it over: the window follows the pointer until a click, and
  // Escape puts it back.
  follow_ = follow;
  followFrom_ = QCursor::pos();
  followStart_ = window()->geometry();
  grabMouse();
  grabKeyboard();
}

void CaptionBar::EndFollowing(bool keep) {
  if (!keep) window()->setGeometry(followStart_);
  follow_ = Follow::None;
  releaseMouse();
  releaseKeyboard();
}

void CaptionBar::keyPressEvent(QKeyEvent* event) {
  if (follow_ == Follow::None) return QWidget::keyPressEvent(event);
  if (event->key() == Qt::Key_Escape)
    EndFollowing(false);
  else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    EndFollowing(true);
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
  if (follow_ != Follow::None) {
    EndFollowing(true);
    return;
  }
  if (event->button() == Qt::RightButton) {
    UpdateMenu();
    menu_->popup(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton || window()->isMaximized()) return;
  grab_ = event->globalPosition().toPoint() - window()->pos();
  moving_ = false;
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (follow_ != Follow::None) {
    const QPoint moved = event->globalPosition().toPoint() - followFrom_;
    if (follow_ == Follow::Move)
      window()->move(followStart_.topLeft() + moved);
    else
      window()->setGeometry(ResizedGeometry(followStart_, Qt::BottomEdge | Qt::RightEdge, moved,
                                            window()->minimumSize()));
    return;
  }
  if (!grab_ || !(event->buttons() & Qt::LeftButton)) return;
  const QPoint mouse = event->globalPosition().toPoint();
  if (!moving_) {
    // Only a real drag moves the window, so that the two clicks of a double-click stay ours.
    if ((mouse - window()->pos() - *grab_).manhattanLength() < QApplication::startDragDistance())
      return;
    moving_ = true;
    QWindow* handle = window()->windowHandle();
    if (handle && handle->startSystemMove()) {  // the window system takes the mouse from here
      grab_.reset();
      return;
    }
  }
  window()->move(mouse - *grab_);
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
