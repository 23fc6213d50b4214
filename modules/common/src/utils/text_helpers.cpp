#include "common/utils/text_helpers.h"

#include <phonenumbers/phonenumberutil.h>

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

#include "common/utils/app_constants.h"
#include "common/utils/color_utils.h"

namespace {

// The diacritics table as one map from letter to plain letter. Every alternative of the
// patterns is a single precomposed code unit, so a lookup per character replaces them all.
const QHash<QChar, QChar>& textHelpersDiacriticsMap() {
    static const QHash<QChar, QChar> map = [] {
        QHash<QChar, QChar> m;
        for (std::size_t i = 0; i < AppConstants::vietnameseRegex.size(); ++i) {
            const QChar plain = QLatin1Char(AppConstants::vietnameseReplacements[i]);
            const QStringList letters =
                QString::fromUtf8(AppConstants::vietnameseRegex[i]).split(QLatin1Char('|'));
            for (const QString& letter : letters) {
                Q_ASSERT(letter.size() == 1);
                m.insert(letter.at(0), plain);
            }
        }
        return m;
    }();
    return map;
}

}  // namespace

namespace CommonFunc {

QString replaceNoPrintable(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 33 || c.unicode() > 126) c = QLatin1Char(' ');
    }
    return out;
}

QString removeDiacritics(const QString& text, bool removeSpace) {
    const auto& map = textHelpersDiacriticsMap();
    // The table holds precomposed letters only; text typed or pasted in decomposed form (a base
    // letter followed by combining marks) is composed first so that it is found there too.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    for (const QChar c : composed) {
        if (removeSpace && c.isSpace()) continue;
        out += map.value(c, c);
    }
    return out;
}

QString safeRemoveLineCharacters(const QString& text) {
    if (text.isEmpty()) return QString();
    QString out = text;
    out.remove(QLatin1Char('"'));
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    out.remove(QLatin1Char('\t'));
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return out;
}

bool isHtml(const QString& text) {
    static const QRegularExpression re(QStringLiteral("<\\/?[a-z][\\s\\S]*>"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

QString getEmail(const std::optional<QString>& address) {
    static const QString placeholder = QStringLiteral("*@gmail.com");
    if (!address || address->isEmpty()) return placeholder;
    const QStringList parts = address->split(QLatin1Char('@'));
    const QString domain = parts.last();
    const QString local = parts.mid(0, parts.size() - 1).join(QLatin1Char('@'));
    const auto n = local.size();
    if (n <= 1) return QStringLiteral("*@") + domain;
    const qsizetype keep = n == 2 ? 1 : (n == 3 ? 2 : 3);
    return local.left(keep) + QStringLiteral("***@") + domain;
}

QString formatPhoneNumber(const QString& text) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil* util = PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (util->Parse(text.toStdString(), "VN", &number) != PhoneNumberUtil::NO_PARSING_ERROR) {
        return text;
    }
    std::string out;
    util->Format(number, PhoneNumberUtil::E164, &out);
    return QString::fromStdString(out);
}

QString colorToHex(Color color) {
    return QLatin1Char('#') +
           QStringLiteral("%1").arg(color.argb, 8, 16, QLatin1Char('0')).toUpper().mid(2);
}

Color hexToColor(const QString& text) {
    QString hex = text;
    const qsizetype hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0) hex.remove(hash, 1);
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    bool ok = false;
    const qulonglong value = hex.size() <= 16 ? hex.toULongLong(&ok, 16) : 0;
    for (const QChar c : hex) {
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))) {
            ok = false;
        }
    }
    if (!ok || hex.isEmpty()) {
        throw std::invalid_argument("not a hexadecimal colour: " + text.toStdString());
    }
    return Color(std::uint32_t(value & 0xFFFFFFFFu));
}

}  // namespace CommonFunc

std::optional<Color> ColorUtils::getColorFromHex(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    QString hex = text->toUpper();
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    if (hex.isEmpty() || hex.size() > 16) return std::nullopt;
    for (const QChar c : hex) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letter = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        if (!digit && !letter) return std::nullopt;
    }
    return Color(std::uint32_t(hex.toULongLong(nullptr, 16) & 0xFFFFFFFFu));
}

QString ColorUtils::toStringHex(Color color, bool hashSign) {
    const QString hex = QStringLiteral("%1").arg(color.argb, 8, 16, QLatin1Char('0'));
    return hashSign ? QLatin1Char('#') + hex : hex;
}

double ColorUtils::relativeLuminance(Color color) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) +
           0.0722 * linear(color.blue());
}

Color ColorUtils::toTextColor(Color color) {
    return relativeLuminance(color) > 0.5 ? Color(0xFF0A0A0A) : Color(0xFFFFFFFF);
}
