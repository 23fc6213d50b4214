#pragma once

#include <QString>

#include <vector>

// A country as a phone-number dial-code picker offers it.
struct DialCodeCountry {
    QString isoCode;   // "VN"
    QString name;      // in the language the list was made for
    QString dialCode;  // "+84"
    QString flag;      // the regional-indicator pair, "🇻🇳"
};

// Every country the phone-number library has a numbering plan for, named in `languageCode`
// ("vi", "en", …) and sorted by name for that language, with `favouriteIsoCode` moved first.
std::vector<DialCodeCountry> dialCodeCountries(const QString& languageCode,
                                               const QString& favouriteIsoCode = QStringLiteral("VN"));

// The search of the picker: a query matches the name (ignoring case and Vietnamese
// diacritics), the ISO code, or the dial code with or without its "+". An empty query matches.
bool dialCodeMatches(const DialCodeCountry& country, const QString& query);
