// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CountText.h"

#include <QLocale>

namespace varnel {

QString CountText(qint64 count) {
  QLocale locale;
  // Only the grouping flag is cleared; the locale's other number options stay as they are.
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return locale.toString(count);
}

}  // namespace varnel
