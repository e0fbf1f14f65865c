// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the window's texts. The Korean texts are the program's own; English comes
// from a translation built into the program. Korean is shown under a Korean locale, English
// under any other.

#include <QStringList>

namespace varnel {

enum class Language { Korean, English };

// Korean when the first of the user's languages (as the locale lists them) is Korean.
Language LanguageFor(const QStringList& uiLanguages);

// The language of the system's locale.
Language SystemLanguage();

// Every text of the program made from now on is in language; controls made before keep theirs.
void UseLanguage(Language language);

}  // namespace varnel
