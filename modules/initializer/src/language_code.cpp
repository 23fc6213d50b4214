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

}  // namespace language_code
