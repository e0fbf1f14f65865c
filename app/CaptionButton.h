// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the three window buttons of the caption bar, drawn by us (the window has no system
// title bar to lend them).

#include <QAbstractButton>

namespace varnel {

class CaptionButton : public QAbstractButton {
  Q_OBJECT
 public:
  enum class Glyph { Minimise, Maximise, Close };
  static constexpr int kSize = 16;

  // A 16 x 16 button showing glyph; the maximise glyph follows the window's state, and the
  // glyph is greyed while the window is not the active one.
  CaptionButton(Glyph glyph, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Glyph glyph_;
};

}  // namespace varnel
