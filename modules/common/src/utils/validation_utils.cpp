#include "common/utils/validation_utils.h"

#include <phonenumbers/phonenumberutil.h>

#include <QRegularExpression>

// The patterns are anchored with \A and \z: a "$" would also match before a final line break.

bool ValidationUtils::isValidPhoneNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral("\\A(?:[+0][1-9])?[0-9]{10,12}\\z"));
    return re.match(text).hasMatch();
}

bool ValidationUtils::isValidPhoneNumberWithCountryCode(const QString& text) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    // "ZZ": no default country, so only international numbers parse.
    if (util->Parse(text.toStdString(), "ZZ", &number) != PhoneNumberUtil::NO_PARSING_ERROR) {
        return false;
    }
    return util->IsValidNumber(number);
}

bool ValidationUtils::isValidEmail(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("\\A[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\\.[a-zA-Z0-9-.]+\\z"));
    return re.match(text.trimmed()).hasMatch();
}

bool ValidationUtils::isValidTaxcode(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    const auto tenDigitsValid = [](QStringView d) {
        static constexpr int weights[] = {31, 29, 23, 19, 17, 13, 7, 5, 3};
        int sum = 0;
        for (int i = 0; i < 9; ++i) sum += d[i].digitValue() * weights[i];
        const int r = sum % 11;
        return r != 0 && d[9].digitValue() == 10 - r;
    };
    switch (digits.size()) {
        case 10:
            return tenDigitsValid(digits);
        case 13:
            return QStringView(digits).right(3) != QLatin1String("000") &&
                   tenDigitsValid(QStringView(digits).left(10));
        case 12:
            return true;
        default:
            return false;
    }
}

bool ValidationUtils::isIpAddress(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("\\A((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(25[0-5]|2[0-4][0-9]|[01]?"
                       "[0-9][0-9]?)\\z"));
    return re.match(text).hasMatch();
}
