// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VerdictTranslator.h"

#include <QCoreApplication>
#include <cstring>

#include "rename/VerdictWords.h"

namespace varnel {
namespace {

// The one context this translator answers for, and the one VerdictText asks under. For any other
// context translate returns an empty string, which QCoreApplication takes as no translation, so
// other translators or the source text decide.
constexpr char kContext[] = "varnel::VerdictWords";

}  // namespace

QString VerdictText(const char* korean, int n) {
  // n goes on as the plural count; the default -1 is used for a reason, whose words take no count.
  return QCoreApplication::translate(kContext, korean, nullptr, n);
}

QString VerdictTranslator::translate(const char* context, const char* sourceText,
                                     const char* /*disambiguation*/, int n) const {
  if (std::strcmp(context, kContext) != 0) return {};
  // Reasons are searched first, by exact byte match of the Korean key.
  for (std::size_t i = 0; i < kReasonCount; ++i) {
    const ReasonWords& words = WordsOf(static_cast<Reason>(i));
    if (std::strcmp(words.korean, sourceText) == 0) return QString::fromUtf8(words.english);
  }
  for (std::size_t i = 0; i < kVerdictGroupCount; ++i) {
    const GroupWords& words = WordsOf(static_cast<VerdictGroup>(i));
    // A group picks englishOne only for n == 1; n of 3, 0 or -1 all give englishMany.
    if (std::strcmp(words.korean, sourceText) == 0)
      return QString::fromUtf8(n == 1 ? words.englishOne : words.englishMany);
  }
  // An unknown key also yields an empty string, so Qt falls back as above.
  return {};
}

}  // namespace varnel
