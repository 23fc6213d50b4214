#include "payment_core/payment_core_utils.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

#include "common/utils/text_helpers.h"
#include "payment_core/string_helper.h"

namespace {

QString paymentCoreAmountText(double amount) {
    if (std::isfinite(amount) && amount == std::trunc(amount)) {
        return QString::number(amount, 'f', 0);
    }
    return QString::number(amount, 'f', QLocale::FloatingPointShortest);
}

QString paymentCoreScalarText(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_number_integer()) return QString::number(value.get<std::int64_t>());
    if (value.is_number_unsigned()) return QString::number(value.get<std::uint64_t>());
    if (value.is_number_float()) return paymentCoreAmountText(value.get<double>());
    return QString::fromStdString(value.dump());
}

}  // namespace

namespace PaymentCoreUtils {

QString capture(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    const qsizetype close = text.indexOf(QLatin1Char('}'));
    if (open < 0 || close < 0 || close < open) {
        throw std::invalid_argument("no JSON object in the text");
    }
    return QLatin1Char('{') + text.mid(open + 1, close - open - 1) + QLatin1Char('}');
}

QString normalizeVietQrPurpose(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    QString plain = CommonFunc::removeDiacritics(text);
    QString out;
    out.reserve(plain.size());
    bool gap = false;
    for (const QChar c : plain) {
        const char16_t u = c.unicode();
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
        if (keep) {
            if (gap && !out.isEmpty()) out += QLatin1Char(' ');
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    if (out.size() > 25) {
        out.truncate(25);
        while (out.endsWith(QLatin1Char(' '))) out.chop(1);
    }
    return out;
}

QString generateVietQr(const QString& accountNo, const QString& acqId, const QString& purpose,
                       double amount) {
    using StringHelper::genFieldData;
    const QString beneficiary = genFieldData(QStringLiteral("00"), acqId) +
                                genFieldData(QStringLiteral("01"), accountNo);
    const QString merchant = genFieldData(QStringLiteral("00"), QStringLiteral("A000000727")) +
                             genFieldData(QStringLiteral("01"), beneficiary) +
                             genFieldData(QStringLiteral("02"), QStringLiteral("QRIBFTTA"));
    const QString additional =
        genFieldData(QStringLiteral("08"), normalizeVietQrPurpose(purpose));
    QString payload = genFieldData(QStringLiteral("00"), QStringLiteral("01")) +
                      genFieldData(QStringLiteral("01"), QStringLiteral("11")) +
                      genFieldData(QStringLiteral("38"), merchant) +
                      genFieldData(QStringLiteral("53"), QStringLiteral("704")) +
                      genFieldData(QStringLiteral("54"), paymentCoreAmountText(amount)) +
                      genFieldData(QStringLiteral("58"), QStringLiteral("VN")) +
                      genFieldData(QStringLiteral("59"), QStringLiteral("MERCHANT")) +
                      genFieldData(QStringLiteral("62"), additional) + QStringLiteral("6304");
    return payload + StringHelper::genCRCCode(payload);
}

QString jsonToQueryString(const Json& map, const QString& prefix) {
    QStringList parts;
    if (!map.is_object()) return {};
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const QString full = prefix.isEmpty() ? key : prefix + QLatin1Char('[') + key + QLatin1Char(']');
        const Json& value = it.value();
        if (value.is_object()) {
            parts << jsonToQueryString(value, full);
        } else if (value.is_array()) {
            QStringList entries;
            for (std::size_t i = 0; i < value.size(); ++i) {
                const Json& entry = value[i];
                entries << jsonToQueryString(entry.is_object() ? entry : Json::object(),
                                             full + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'));
            }
            parts << entries.join(QLatin1Char('&'));
        } else {
            parts << full + QLatin1Char('=') + paymentCoreScalarText(value);
        }
    }
    return parts.join(QLatin1Char('&'));
}

}  // namespace PaymentCoreUtils
