// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A credit panel, a clock panel and the size grip of the frameless window. The first panel
// takes whatever width the window gains, and the clock panel's room beside its time when a
// notice needs it; it shows its whole text as a tooltip. A screen reader is alerted to each new
// notice, at most once a second: an apply's count changes forty times.

#include <QElapsedTimer>
#include <QString>
#include <QTime>
#include <QWidget>

class QSizeGrip;
class QTimer;

namespace varnel {

// The time as the clock panel shows it: "hh:mm:ss", hours 00 to 23.
QString ClockText(const QTime& time);

class StatusBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 19;
  static constexpr int kCreditWidth = 243;  // the first panel, at the window's first width
  static constexpr int kClockWidth = 329;   // the second panel, to the bar's right end

  // The least time between two alerts to a screen reader.
  static constexpr int kAlertIntervalMs = 1000;

  // A bar showing credit in its first panel; the clock starts at once.
  explicit StatusBar(const QString& credit, QWidget* parent = nullptr);

  // The full text of panel 1 (the credit, or a notice) or panel 2 (the clock).
  QString PanelText(int panel) const;
  // Shows text in panel 1 in place of the credit; an empty text brings the credit back.
  void ShowNotice(const QString& text);
  // The grip that resizes the window from its bottom right corner; hidden while maximised.
  QSizeGrip* SizeGrip() const { return grip_; }
  // Where each panel is drawn: the first at least kCreditWidth wide, or its share of a wider bar.
  QRect CreditRect() const;
  QRect ClockRect() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The room the grip takes at the right end: none while it is hidden.
  int GripSpace() const;
  // Reads the time; repaints the clock panel only when its text changed.
  void Tick();
  // Alerts a screen reader to the notice now, or to the notice of the moment once a second has
  // passed since the last alert.
  void AlertSoon();
  void Alert();

  QString credit_;
  QString notice_;
  QString clock_;
  QSizeGrip* grip_;
  QTimer* timer_;
  QTimer* alertLater_;
  QElapsedTimer sinceAlert_;
};

}  // namespace varnel
