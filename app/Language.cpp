// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstddef>

#include "app/VerdictTranslator.h"

namespace varnel {

// The compiled English translation, built into the program (EnglishTexts.cpp, made by the build).
extern const unsigned char kEnglishTexts[];
extern const std::size_t kEnglishTextsSize;

namespace {

QTranslator& English() {
  static QTranslator* translator = [] {
    auto* loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(kEnglishTexts, static_cast<int>(kEnglishTextsSize)))
      qFatal("the English texts built into the program do not load");
    return loaded;
  }();
  return *translator;
}

// The reasons' English comes from their table, not from the translation file.
QTranslator& EnglishVerdicts() {
  static QTranslator* translator = new VerdictTranslator(QCoreApplication::instance());
  return *translator;
}

// Qt's own texts in Korean ("OK", "Cancel", the context menus), where the system has them: the
// window's texts are Korean without a translation, Qt's are English without one.
QTranslator& QtKorean() {
  static QTranslator* translator = [] {
    auto* loaded = new QTranslator(QCoreApplication::instance());
    (void)loaded->load(QStringLiteral("qtbase_ko"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return loaded;
  }();
  return *translator;
}

}  // namespace

Language LanguageFor(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return Language::English;
  return QLocale(uiLanguages.first()).language() == QLocale::Korean ? Language::Korean
                                                                    : Language::English;
}

Language SystemLanguage() { return LanguageFor(QLocale::system().uiLanguages()); }

void UseLanguage(Language language) {
  if (language == Language::English) {
    QCoreApplication::removeTranslator(&QtKorean());
    QCoreApplication::installTranslator(&English());
    QCoreApplication::installTranslator(&EnglishVerdicts());
  } else {
    QCoreApplication::removeTranslator(&English());
    QCoreApplication::removeTranslator(&EnglishVerdicts());
    if (!QtKorean().isEmpty()) QCoreApplication::installTranslator(&QtKorean());
  }
}

}  // namespace varnel
