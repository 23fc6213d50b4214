#include "initializer/language_code.h"

namespace language_code {

QString code(LanguageCode language) {
    switch (language) {
        case LanguageCode::vi:
            return QStringLiteral("vi");
        case LanguageCode::en:
            return QStringLiteral("en");
        case LanguageCode::ja:
            return QStringLiteral("ja");
        case LanguageCode::zh:
            return QStringLiteral("zh");
        case LanguageCode::ko:
            return QStringLiteral("ko");
    }
    return QStringLiteral("vi");
}

std::optional<LanguageCode> fromCode(QStringView text) {
    for (LanguageCode language : kValues) {
        if (code(language) == text) return language;
    }
    return std::nullopt;
}

QString upperCode(LanguageCode language) {
    return code(language).toUpper();
}

QString title(LanguageCode language) {
    switch (language) {
        case LanguageCode::vi:
            return QStringLiteral("Tiếng Việt");
        case LanguageCode::en:
            return QStringLiteral("English");
        case LanguageCode::ja:
            return QStringLiteral("日本語");
        case LanguageCode::zh:
            return QStringLiteral("中文");
        case LanguageCode::ko:
            return QStringLiteral("한국어");
    }
    return QStringLiteral("English");
}

QString flagImage(LanguageCode language) {
    return QStringLiteral(":/flags/%1.svg").arg(code(language));
}

LanguageCode orDefault(std::optional<QStringView> text) {
    if (!text) return LanguageCode::en;
    return fromCode(*text).value_or(LanguageCode::en);
}

}  // namespace language_code
