#pragma once

#include <QtCore/QString>

#include <optional>

// A locale as the root view hands it to the text loading: a language code and an optional
// region. A region that is present but empty is not the same as no region: the first loads
// under the language code alone, the second under its text form.
struct AppLocale {
    QString languageCode;
    std::optional<QString> countryCode;

    // "vi", "vi_VN": the language code, then "_" and the region when there is one.
    QString toString() const {
        return countryCode ? languageCode + u'_' + *countryCode : languageCode;
    }
    bool operator==(const AppLocale&) const = default;
};
