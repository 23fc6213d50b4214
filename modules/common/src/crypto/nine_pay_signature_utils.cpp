#include "common/crypto/nine_pay_signature_utils.h"

#include <QStringList>

#include <algorithm>
#include <vector>

#include "common/clock.h"
#include "common/crypto/crypto_utils.h"
#include "common/utils/double_text.h"

QString NinePaySignatureUtils::currentUnixTimestamp() {
    const qint64 ms = Clock::instance().nowMs();
    // Rounded down, also before 1970.
    const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return QString::number(seconds);
}

NinePaySignatureUtils::Headers NinePaySignatureUtils::buildSignedHeaders(
    const QString& baseUrl, const QString& path, const QString& merchantKey,
    const QString& secretKey, const QString& method, const Json& params, const QString& date,
    NinePaySignatureType type) {
    const QString signature = buildSignature(secretKey, method, params, date, type, baseUrl + path);
    return {{QStringLiteral("Date"), date},
            {QStringLiteral("Authorization"),
             QStringLiteral("Signature Algorithm=HS256,Credential=") + merchantKey +
                 QStringLiteral(",SignedHeaders=,Signature=") + signature}};
}

QString NinePaySignatureUtils::buildSignature(const QString& secretKey, const QString& method,
                                              const Json& params, const QString& date,
                                              NinePaySignatureType type, const QString& uri) {
    Json signedParams = params;
    if (type == NinePaySignatureType::pos) {
        signedParams = Json::object();
        signedParams["json"] = params.is_null() ? Json::object().dump() : params.dump();
    }
    const QString canonical = buildCanonicalizedResources(signedParams);
    QStringList lines{method.toUpper(), uri, date};
    if (!canonical.isEmpty()) lines << canonical;
    return CryptoUtils::hmacSha256Base64(secretKey, lines.join(QLatin1Char('\n')));
}

QString NinePaySignatureUtils::buildCanonicalizedResources(const Json& params) {
    if (!params.is_object()) return QString();
    std::vector<std::pair<QString, QString>> entries;
    for (auto it = params.begin(); it != params.end(); ++it) {
        if (it.value().is_null()) continue;
        entries.emplace_back(QString::fromStdString(it.key()), valueText(it.value()));
    }
    // QString's operator< compares UTF-16 code units.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList parts;
    for (const auto& [key, value] : entries) parts << urlEncode(key) + QLatin1Char('=') + urlEncode(value);
    return parts.join(QLatin1Char('&'));
}

QString NinePaySignatureUtils::urlEncode(const QString& text) {
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    for (char c : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
            b == '-' || b == '_' || b == '.') {
            out += QLatin1Char(char(b));
        } else if (b == ' ') {
            out += QLatin1Char('+');
        } else {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

QString NinePaySignatureUtils::valueText(const Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_number_integer()) return QString::fromStdString(value.dump());
    if (value.is_number_float()) return DoubleText::shortest(value.get<double>());
    return QString::fromStdString(value.dump());
}
