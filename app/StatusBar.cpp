// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusBar.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QSizeGrip>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace varnel {

namespace {
constexpr int kTextMargin = 6;
constexpr int kClockTickMs = 100;
}  // namespace

QString ClockText(const QTime& time) { return time.toString(QStringLiteral("hh:mm:ss")); }

StatusBar::StatusBar(const QString& credit, QWidget* parent)
    : QWidget(parent),
      credit_(credit),
      grip_(new QSizeGrip(this)),
      timer_(new QTimer(this)),
      alertLater_(new QTimer(this)) {
  setFixedHeight(kHeight);
  alertLater_->setSingleShot(true);
  connect(alertLater_, &QTimer::timeout, this, &StatusBar::Alert);
  grip_->setObjectName(QStringLiteral("SizeGrip"));
  connect(timer_, &QTimer::timeout, this, &StatusBar::Tick);
  timer_->start(kClockTickMs);
  Tick();
}

QString StatusBar::PanelText(int panel) const {
  if (panel != 1) return clock_;
  return notice_.isEmpty() ? credit_ : notice_;
}

void StatusBar::ShowNotice(const QString& text) {
  if (text == notice_) return;
  notice_ = text;
  update();  // the divider moves when the text needs the room
  // A screen reader names the bar by its message (Accessibility.h); a change of name alone is
  // not said aloud, an alert is.
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
  AlertSoon();
}

void StatusBar::AlertSoon() {
  if (alertLater_->isActive()) return;
  const qint64 since = sinceAlert_.isValid() ? sinceAlert_.elapsed() : kAlertIntervalMs;
  if (since >= kAlertIntervalMs)
    Alert();
  else
    alertLater_->start(static_cast<int>(kAlertIntervalMs - since));
}

void StatusBar::Alert() {
  // The credit coming back is no news.
  if (notice_.isEmpty()) return;
  sinceAlert_.start();
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

QRect StatusBar::CreditRect() const {
  // Its share of the bar, or more when its text needs it: all that the clock's time leaves.
  const int share = std::max(kCreditWidth, width() - kClockWidth);
  const int needed = fontMetrics().horizontalAdvance(PanelText(1)) + 2 * kTextMargin;
  const int clock =
      fontMetrics().horizontalAdvance(ClockText(QTime(0, 0))) + 2 * kTextMargin + GripSpace();
  return QRect(0, 0, std::max(share, std::min(needed, width() - clock)), height());
}

QRect StatusBar::ClockRect() const {
  const int left = CreditRect().right() + 1;
  return QRect(left, 0, width() - left, height());
}

bool StatusBar::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (CreditRect().contains(help->pos()))
    QToolTip::showText(help->globalPos(), PanelText(1), this, CreditRect());
  else
    QToolTip::hideText();
  return true;
}

void StatusBar::Tick() {
  const QString text = ClockText(QTime::currentTime());
  if (text == clock_) return;
  clock_ = text;
  update(ClockRect());
}

int StatusBar::GripSpace() const { return grip_->isVisible() ? grip_->width() : 0; }

void StatusBar::resizeEvent(QResizeEvent*) {
  const QSize grip = grip_->sizeHint();
  grip_->setGeometry(width() - grip.width(), height() - grip.height(), grip.width(), grip.height());
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient face(0, 0, 0, height());
  face.setColorAt(0, QColor(0xf3, 0xf6, 0xfa));
  face.setColorAt(1, QColor(0xd5, 0xdf, 0xec));
  p.fillRect(rect(), face);
  p.setPen(QColor(0x9a, 0xad, 0xc6));
  p.drawLine(0, 0, width(), 0);
  const int divider = ClockRect().left();
  p.drawLine(divider, 3, divider, height() - 4);

  p.setPen(QColor(0x1e, 0x39, 0x5b));
  const QRect credit = CreditRect().adjusted(kTextMargin, 0, -kTextMargin, 0);
  p.drawText(credit, Qt::AlignLeft | Qt::AlignVCenter,
             fontMetrics().elidedText(PanelText(1), Qt::ElideRight, credit.width()));
  // The clock keeps clear of the grip, so its last digit is never drawn over.
  p.drawText(ClockRect().adjusted(kTextMargin, 0, -kTextMargin - GripSpace(), 0),
             Qt::AlignRight | Qt::AlignVCenter, clock_);
}

}  // namespace varnel
