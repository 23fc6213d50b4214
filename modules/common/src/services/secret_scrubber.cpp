#include "common/services/secret_scrubber.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

namespace {

std::mutex& scrubberMutex() {
    static std::mutex m;
    return m;
}
QSet<QString>& scrubberSecrets() {
    static QSet<QString> secrets;
    return secrets;
}

QStringList scrubberWords(const QString& name) {
    QStringList words;
    QString current;
    auto flush = [&] {
        if (!current.isEmpty()) words << current.toLower();
        current.clear();
    };
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (!c.isLetterOrNumber()) {
            flush();
            continue;
        }
        // A capital after a small letter starts a word: accessToken -> access, token.
        if (c.isUpper() && i > 0 && name[i - 1].isLower()) flush();
        current += c;
    }
    flush();
    return words;
}

QString scrubberMaskValue(const QString& value) {
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))) {
        return value.front() + SecretScrubber::mask() + value.front();
    }
    return SecretScrubber::mask();
}


bool scrubberAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
bool scrubberDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}
bool scrubberSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v';
}
bool scrubberNameStart(QChar c) {
    return scrubberAsciiLetter(c) || c == QLatin1Char('_');
}
bool scrubberNameChar(QChar c) {
    return scrubberNameStart(c) || scrubberDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-');
}
// What an unquoted value may hold: anything up to white space or a delimiter of the forms it
// appears in (queries, JSON, headers).
bool scrubberBareValueChar(QChar c) {
    if (scrubberSpace(c)) return false;
    switch (c.unicode()) {
        case ',': case ';': case '&': case '}': case ']': case ')': case '"': case '\'':
            return false;
        default:
            return true;
    }
}
bool scrubberTokenChar(QChar c) {
    return scrubberAsciiLetter(c) || scrubberDigit(c) || c == QLatin1Char('_') ||
           c == QLatin1Char('-');
}
bool scrubberWordChar(QChar c) {
    return scrubberAsciiLetter(c) || scrubberDigit(c) || c == QLatin1Char('_');
}

// A PEM label: capitals, digits and spaces ending in "PRIVATE KEY"; gives what precedes it.
std::optional<QStringView> scrubberPemLabel(QStringView label) {
    static const QString tail = QStringLiteral("PRIVATE KEY");
    if (!label.endsWith(tail)) return std::nullopt;
    for (const QChar c : label) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ')) return std::nullopt;
    }
    return label.left(label.size() - tail.size());
}

// "-----BEGIN … PRIVATE KEY-----" up to the first matching end line: the key between becomes
// the mask. Without an end line after a begin line no later begin line has one either.
QString scrubberPemKeys(const QString& text) {
    static const QString begin = QStringLiteral("-----BEGIN ");
    static const QString end = QStringLiteral("-----END ");
    static const QString dashes = QStringLiteral("-----");
    if (!text.contains(begin)) return text;
    QString out;
    qsizetype last = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype b = text.indexOf(begin, from);
        if (b < 0) break;
        const qsizetype labelStart = b + begin.size();
        const qsizetype labelEnd = text.indexOf(dashes, labelStart);
        if (labelEnd < 0) break;
        const std::optional<QStringView> kind =
            scrubberPemLabel(QStringView(text).mid(labelStart, labelEnd - labelStart));
        if (!kind) {
            from = b + 1;
            continue;
        }
        qsizetype search = labelEnd + dashes.size();
        qsizetype closeEnd = -1;
        for (;;) {
            const qsizetype e = text.indexOf(end, search);
            if (e < 0) break;
            const qsizetype endLabelStart = e + end.size();
            const qsizetype endLabelEnd = text.indexOf(dashes, endLabelStart);
            if (endLabelEnd < 0) break;
            if (scrubberPemLabel(
                    QStringView(text).mid(endLabelStart, endLabelEnd - endLabelStart))) {
                closeEnd = endLabelEnd + dashes.size();
                break;
            }
            search = e + 1;
        }
        if (closeEnd < 0) break;
        out += QStringView(text).mid(last, b - last);
        out += begin + kind->toString() + QStringLiteral("PRIVATE KEY-----***-----END ") +
               kind->toString() + QStringLiteral("PRIVATE KEY-----");
        last = closeEnd;
        from = closeEnd;
    }
    if (last == 0) return text;
    out += QStringView(text).mid(last);
    return out;
}

// JSON web tokens: "eyJ" at a word start, two dots, three runs of base64url characters.
QString scrubberJwts(const QString& text) {
    static const QString head = QStringLiteral("eyJ");
    const qsizetype n = text.size();
    auto runEnd = [&text, n](qsizetype at) {
        while (at < n && scrubberTokenChar(text[at])) ++at;
        return at;
    };
    QString out;
    qsizetype last = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = text.indexOf(head, from);
        if (p < 0) break;
        const qsizetype first = runEnd(p + 3);
        // An attempt that fails fails for every "eyJ" inside the same run, which ends alike.
        from = std::max(p + 1, first);
        if ((p > 0 && scrubberWordChar(text[p - 1])) || first - (p + 3) < 4 || first >= n ||
            text[first] != QLatin1Char('.')) {
            continue;
        }
        const qsizetype second = runEnd(first + 1);
        if (second - (first + 1) < 4 || second >= n || text[second] != QLatin1Char('.')) continue;
        const qsizetype third = runEnd(second + 1);
        out += QStringView(text).mid(last, p - last);
        out += SecretScrubber::mask();
        last = third;
        from = third;
    }
    if (last == 0) return text;
    out += QStringView(text).mid(last);
    return out;
}

// name=value, name: value, "name": "value", 'name': 'value' (JSON, queries, headers, maps): the
// value of a sensitive name becomes the mask. The value of any other name may itself hold pairs
// ("url=/pay?signature=..."), so the scan goes on inside it. What one scan learns about the text
// ahead (where a run of value characters ends, that a quote is never closed) is kept, so no
// character is looked at more than a few times.
QString scrubberPairs(const QString& text) {
    const qsizetype n = text.size();
    QString out;
    qsizetype last = 0;
    qsizetype bareFrom = -1;
    qsizetype bareEnd = -1;
    qsizetype doubleOpenAfter = n;  // a '"' opening after this never closes
    qsizetype singleOpenAfter = n;

    auto valueEnd = [&](qsizetype q) -> qsizetype {
        const QChar c = text[q];
        if (c == QLatin1Char('"')) {
            if (q >= doubleOpenAfter) return -1;
            for (qsizetype k = q + 1; k < n; ++k) {
                if (text[k] == QLatin1Char('\\')) {
                    ++k;
                } else if (text[k] == QLatin1Char('"')) {
                    return k + 1;
                }
            }
            doubleOpenAfter = q;
            return -1;
        }
        if (c == QLatin1Char('\'')) {
            if (q >= singleOpenAfter) return -1;
            const qsizetype close = text.indexOf(QLatin1Char('\''), q + 1);
            if (close < 0) {
                singleOpenAfter = q;
                return -1;
            }
            return close + 1;
        }
        if (!(q >= bareFrom && q < bareEnd)) {
            bareFrom = q;
            bareEnd = q;
            while (bareEnd < n && scrubberBareValueChar(text[bareEnd])) ++bareEnd;
        }
        return bareEnd > q ? bareEnd : -1;
    };
    // The value after a name that ends at `at` (and its closing quote): [start, end), or none.
    auto pairValue = [&](qsizetype at) -> std::pair<qsizetype, qsizetype> {
        qsizetype q = at;
        while (q < n && scrubberSpace(text[q])) ++q;
        if (q >= n || (text[q] != QLatin1Char(':') && text[q] != QLatin1Char('='))) return {-1, -1};
        ++q;
        while (q < n && scrubberSpace(text[q])) ++q;
        if (q >= n) return {-1, -1};
        return {q, valueEnd(q)};
    };

    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const bool quoted = (c == QLatin1Char('"') || c == QLatin1Char('\'')) && i + 1 < n &&
                            scrubberNameStart(text[i + 1]);
        if (!quoted && !scrubberNameStart(c)) {
            ++i;
            continue;
        }
        const qsizetype nameBegin = quoted ? i + 1 : i;
        qsizetype nameEnd = nameBegin;
        while (nameEnd < n && scrubberNameChar(text[nameEnd])) ++nameEnd;

        std::pair<qsizetype, qsizetype> value{-1, -1};
        if (quoted && nameEnd < n && text[nameEnd] == c) value = pairValue(nameEnd + 1);
        if (value.first < 0) value = pairValue(nameEnd);  // "name=value without the quote
        if (value.first < 0 || value.second < 0) {
            i = nameEnd;
            continue;
        }
        const auto [valueStart, valueStop] = value;
        if (!SecretScrubber::isSensitiveName(text.mid(nameBegin, nameEnd - nameBegin))) {
            i = valueStart;
            continue;
        }
        const QStringView found = QStringView(text).mid(valueStart, valueStop - valueStart);
        i = valueStop;
        if (found == SecretScrubber::mask() || found.endsWith(QLatin1String("***"))) continue;
        out += QStringView(text).mid(last, valueStart - last);
        out += scrubberMaskValue(found.toString());
        last = valueStop;
    }
    if (last == 0) return text;
    out += QStringView(text).mid(last);
    return out;
}

}  // namespace

bool SecretScrubber::isSensitiveName(const QString& name) {
    static const QSet<QString> always = {
        QStringLiteral("token"),      QStringLiteral("tokens"),     QStringLiteral("password"),
        QStringLiteral("passwd"),     QStringLiteral("pwd"),        QStringLiteral("passcode"),
        QStringLiteral("pin"),        QStringLiteral("pincode"),    QStringLiteral("otp"),
        QStringLiteral("secret"),     QStringLiteral("signature"),  QStringLiteral("authorization"),
        QStringLiteral("credential"), QStringLiteral("credentials"), QStringLiteral("checksum"),
        QStringLiteral("hmac"),       QStringLiteral("cvv"),        QStringLiteral("cookie"),
        QStringLiteral("apikey"),     QStringLiteral("accesstoken"), QStringLiteral("privatekey"),
        QStringLiteral("secretkey"),  QStringLiteral("otpcode"),
        // The sign-in request names the typed password "pass".
        QStringLiteral("pass"),
    };
    static const QSet<QString> codeQualifiers = {
        QStringLiteral("pin"),    QStringLiteral("otp"),          QStringLiteral("verify"),
        QStringLiteral("verification"), QStringLiteral("pass"),  QStringLiteral("secret"),
        QStringLiteral("auth"),   QStringLiteral("security"),     QStringLiteral("activation"),
        // A shop device signs in with its code alone.
        QStringLiteral("device"),
    };
    const QStringList words = scrubberWords(name);
    for (int i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (always.contains(w)) return true;
        // "passWord", "pinCode", "apiKey": the two words read as one name.
        if (i + 1 < words.size() && always.contains(w + words[i + 1])) return true;
        // "mac" signs requests (a MAC); "mac_address" is no secret.
        if (w == QLatin1String("mac") && (i + 1 >= words.size() || words[i + 1] != QLatin1String("address"))) {
            return true;
        }
        if (w == QLatin1String("key") && i + 1 == words.size()) return true;  // apiKey, secret_key
        // A fund's payment-provider settings ("e_wallet_info") hold the provider's keys.
        if (w == QLatin1String("wallet") && i + 1 < words.size() && words[i + 1] == QLatin1String("info")) {
            return true;
        }
        if (w == QLatin1String("code") && i > 0 && codeQualifiers.contains(words[i - 1])) return true;
    }
    return false;
}

QString SecretScrubber::scrub(const QString& input) {
    if (input.isEmpty()) return input;
    // Every pass is one left-to-right scan: every text of every answer comes through here, on
    // the UI thread, so a pattern that backtracks over long runs would freeze the till.
    QString text = scrubberPemKeys(input);

    static const QRegularExpression scheme(
        QStringLiteral("\\b(Bearer|Basic|Digest|Signature)\\s+[A-Za-z0-9._~+/=:,-]+"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(scheme, QStringLiteral("\\1 ***"));

    text = scrubberJwts(text);
    text = scrubberPairs(text);

    QList<QString> secrets;
    {
        std::lock_guard lock(scrubberMutex());
        secrets = scrubberSecrets().values();
    }
    // Longest first, so a secret that contains another is masked whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& secret : secrets) text.replace(secret, mask());
    return text;
}

Json SecretScrubber::scrubJson(const Json& value) {
    if (value.is_string()) return scrub(QString::fromStdString(value.get<std::string>())).toStdString();
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(scrubJson(item));
        return out;
    }
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (isSensitiveName(QString::fromStdString(it.key())) && !it.value().is_null()) {
                out[it.key()] = mask().toStdString();
            } else {
                out[it.key()] = scrubJson(it.value());
            }
        }
        return out;
    }
    if (value.is_number() || value.is_boolean() || value.is_null()) {
        // A registered secret may be a number (a PIN); compare its text.
        if (value.is_number_integer()) {
            const QString asText = QString::fromStdString(value.dump());
            if (scrub(asText) != asText) return mask().toStdString();
        }
        return value;
    }
    return value;
}

void SecretScrubber::registerSecret(const QString& value) {
    if (value.size() < 4) return;
    std::lock_guard lock(scrubberMutex());
    scrubberSecrets().insert(value);
}

void SecretScrubber::forgetSecret(const QString& value) {
    std::lock_guard lock(scrubberMutex());
    scrubberSecrets().remove(value);
}

void SecretScrubber::clearSecrets() {
    std::lock_guard lock(scrubberMutex());
    scrubberSecrets().clear();
}
