#include "resources/app_localization_delegate.h"

#include <QtCore/QRegularExpression>

const QStringList& AppLocalizationDelegate::supportedLanguages() {
    static const QStringList languages{QStringLiteral("vi"), QStringLiteral("en"),
                                       QStringLiteral("ja"), QStringLiteral("ko"),
                                       QStringLiteral("zh")};
    return languages;
}

bool AppLocalizationDelegate::isSupported(const AppLocale& locale) {
    return supportedLanguages().contains(locale.languageCode);
}

QString AppLocalizationDelegate::chooseLanguage(const QString& savedCode,
                                                const QString& systemLocaleName) {
    if (supportedLanguages().contains(savedCode)) return savedCode;
    // The language part of "zh_Hans_CN" or "en-US"; "C" and "POSIX" name no language.
    const QString language =
        systemLocaleName.section(QRegularExpression(QStringLiteral("[-_.@]")), 0, 0);
    if (supportedLanguages().contains(language)) return language;
    return QStringLiteral("en");
}
