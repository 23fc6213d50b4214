#pragma once

#include <QList>
#include <QString>

#include <utility>

#include "common/json.h"

// Which 9Pay API a request goes to: bank-transfer QR payments or card-terminal transactions.
enum class NinePaySignatureType { qr, pos };

// The request signature of the 9Pay payment API (HMAC-SHA256 over a canonical request text).
class NinePaySignatureUtils {
public:
    using Headers = QList<std::pair<QString, QString>>;

    // The current Unix time in whole seconds, as decimal text (the request's date).
    static QString currentUnixTimestamp();

    // "Date" and "Authorization", in this order.
    static Headers buildSignedHeaders(const QString& baseUrl, const QString& path,
                                      const QString& merchantKey, const QString& secretKey,
                                      const QString& method, const Json& params,
                                      const QString& date,
                                      NinePaySignatureType type = NinePaySignatureType::qr);

    static QString buildSignature(const QString& secretKey, const QString& method,
                                  const Json& params, const QString& date,
                                  NinePaySignatureType type, const QString& uri);

    // Non-null entries sorted by key, form-encoded as key=value and joined with "&".
    static QString buildCanonicalizedResources(const Json& params);

    // Percent-encodes UTF-8 with upper-case hex, keeping only ASCII letters, digits, "-", "_" and
    // "."; a blank becomes "+".
    static QString urlEncode(const QString& text);

    // The text form of a parameter value: texts as they are, numbers as the server reads them
    // (doubles with ".0" when whole), booleans as "true"/"false", anything else as compact JSON.
    static QString valueText(const Json& value);
};
