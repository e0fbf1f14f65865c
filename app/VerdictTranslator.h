// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's English for the words of rename/VerdictWords.h, read from that table itself, so
// that a tooltip and varnel-cli can never word a reason apart: the translation file holds none
// of them.

#include <QString>
#include <QTranslator>

namespace varnel {

// The words of an entry of rename/VerdictWords.h (its Korean) in the language in use; n is the
// count a group's word goes with.
QString VerdictText(const char* korean, int n = -1);

class VerdictTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace varnel
