#include "common/utils/dial_codes.h"

#include "common/utils/text_helpers.h"

#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <set>
#include <string>

namespace {

QString dialCodeFlag(const QString& isoCode) {
    QString flag;
    for (const QChar c : isoCode) {
        const char32_t indicator = 0x1F1E6 + (c.toUpper().unicode() - u'A');
        flag += QString::fromUcs4(&indicator, 1);
    }
    return flag;
}

QString dialCodeCountryName(const QString& isoCode, const QString& languageCode) {
    icu::UnicodeString name;
    icu::Locale("", isoCode.toLatin1().constData())
        .getDisplayCountry(icu::Locale(languageCode.toLatin1().constData()), name);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(name.getBuffer()),
                                            name.length());
    // ICU answers the code itself for a region it cannot name.
    return text.isEmpty() ? isoCode : text;
}

}  // namespace

std::vector<DialCodeCountry> dialCodeCountries(const QString& languageCode,
                                               const QString& favouriteIsoCode) {
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    std::set<std::string> regions;
    util->GetSupportedRegions(&regions);
    std::vector<DialCodeCountry> countries;
    countries.reserve(regions.size());
    for (const std::string& region : regions) {
        const QString iso = QString::fromStdString(region);
        countries.push_back({iso, dialCodeCountryName(iso, languageCode),
                             QStringLiteral("+%1").arg(util->GetCountryCodeForRegion(region)),
                             dialCodeFlag(iso)});
    }
    QCollator collator{QLocale(languageCode)};
    std::stable_sort(countries.begin(), countries.end(),
                     [&](const DialCodeCountry& a, const DialCodeCountry& b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    const auto favourite =
        std::find_if(countries.begin(), countries.end(), [&](const DialCodeCountry& c) {
            return c.isoCode.compare(favouriteIsoCode, Qt::CaseInsensitive) == 0;
        });
    if (favourite != countries.end()) std::rotate(countries.begin(), favourite, favourite + 1);
    return countries;
}

bool dialCodeMatches(const DialCodeCountry& country, const QString& query) {
    const QString q = query.trimmed();
    if (q.isEmpty()) return true;
    if (country.isoCode.compare(q, Qt::CaseInsensitive) == 0) return true;
    const QString digits = q.startsWith(QLatin1Char('+')) ? q.mid(1) : q;
    if (!digits.isEmpty() && country.dialCode.mid(1).startsWith(digits)) {
        bool numeric = false;
        digits.toLongLong(&numeric);
        if (numeric) return true;
    }
    return CommonFunc::removeDiacritics(country.name)
        .contains(CommonFunc::removeDiacritics(q), Qt::CaseInsensitive);
}
