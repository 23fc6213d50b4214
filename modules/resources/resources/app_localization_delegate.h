#pragma once

#include "resources/app_locale.h"
#include "resources/s.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// What the root views install to load texts: the five languages, by code alone.
class AppLocalizationDelegate {
public:
    // "vi", "en", "ja", "ko", "zh", in that order.
    static const QStringList& supportedLanguages();
    // Whether the locale's language is one of the five; region and script do not matter.
    static bool isSupported(const AppLocale& locale);
    static S load(const AppLocale& locale) { return S::load(locale); }
    static bool shouldReload() { return false; }

    // The interface language: the saved language code when it is one of the five, else the
    // system's display language (a locale name such as "ja_JP") when it is one of them, else
    // English.
    static QString chooseLanguage(const QString& savedCode, const QString& systemLocaleName);
};
