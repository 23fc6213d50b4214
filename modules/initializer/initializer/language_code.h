#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The languages of the interface, in the order lookups by code go through them and pickers
// list them. Where a language is needed and none has been chosen yet, `en` is used.
enum class LanguageCode { vi, en, ja, zh, ko };

namespace language_code {

inline constexpr std::array<LanguageCode, 5> kValues{
    LanguageCode::vi, LanguageCode::en, LanguageCode::ja, LanguageCode::zh, LanguageCode::ko};

// "vi", "en", "ja", "zh", "ko".
QString code(LanguageCode language);
// The first value whose code equals `code` exactly; none otherwise.
std::optional<LanguageCode> fromCode(QStringView code);
// "VI", "EN", "JA", "ZH", "KO": the "locale" of the web pages the program opens, and what
// system notices compare with "EN" to choose their English text.
QString upperCode(LanguageCode language);
// The language's own name, as pickers show it ("Tiếng Việt", "English", ...).
QString title(LanguageCode language);
// The resource path of the language's flag picture (an SVG drawing, 3:2).
QString flagImage(LanguageCode language);
// The language a choice names, `en` when there is none or it names no language.
LanguageCode orDefault(std::optional<QStringView> code);

}  // namespace language_code
