#include "Language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <cstddef>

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

}  // namespace

Language LanguageFor(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return Language::English;
  return QLocale(uiLanguages.first()).language() == QLocale::Korean ? Language::Korean
                                                                     : Language::English;
}

Language SystemLanguage() { return LanguageFor(QLocale::system().uiLanguages()); }

void UseLanguage(Language language) {
  if (language == Language::English)
    QCoreApplication::installTranslator(&English());
  else
    QCoreApplication::removeTranslator(&English());
}

}  // namespace varnel
