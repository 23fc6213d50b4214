#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The languages of the interface, in the order lookups by code go through them.
enum class LanguageCode { vi, en, ja, zh, ko };

namespace language_code {

inline constexpr std::array<LanguageCode, 5> kValues{
    LanguageCode::vi, LanguageCode::en, LanguageCode::ja, LanguageCode::zh, LanguageCode::ko};

// "vi", "en", "ja", "zh", "ko".
QString code(LanguageCode language);
// The first value whose code equals `code` exactly; none otherwise.
std::optional<LanguageCode> fromCode(QStringView code);

}  // namespace language_code
