#include "common/services/secret_scrubber.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <mutex>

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
    };
    static const QSet<QString> codeQualifiers = {
        QStringLiteral("pin"),    QStringLiteral("otp"),          QStringLiteral("verify"),
        QStringLiteral("verification"), QStringLiteral("pass"),  QStringLiteral("secret"),
        QStringLiteral("auth"),   QStringLiteral("security"),     QStringLiteral("activation"),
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
        if (w == QLatin1String("code") && i > 0 && codeQualifiers.contains(words[i - 1])) return true;
    }
    return false;
}

QString SecretScrubber::scrub(const QString& input) {
    if (input.isEmpty()) return input;
    QString text = input;

    static const QRegularExpression pem(
        QStringLiteral("-----BEGIN ([A-Z0-9 ]*)PRIVATE KEY-----[\\s\\S]*?-----END [A-Z0-9 ]*PRIVATE KEY-----"));
    text.replace(pem, QStringLiteral("-----BEGIN \\1PRIVATE KEY-----***-----END \\1PRIVATE KEY-----"));

    static const QRegularExpression scheme(
        QStringLiteral("\\b(Bearer|Basic|Digest|Signature)\\s+[A-Za-z0-9._~+/=:,-]+"),
        QRegularExpression::CaseInsensitiveOption);
    text.replace(scheme, QStringLiteral("\\1 ***"));

    static const QRegularExpression jwt(
        QStringLiteral("\\beyJ[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]{4,}\\.[A-Za-z0-9_-]*"));
    text.replace(jwt, mask());

    // name=value, name: value, "name": "value", 'name': 'value' (JSON, queries, headers, maps).
    static const QRegularExpression pair(QStringLiteral(
        "([\"']?)([A-Za-z_][A-Za-z0-9_.-]*)\\1(\\s*[:=]\\s*)"
        "(\"(?:[^\"\\\\]|\\\\.)*\"|'[^']*'|[^\\s,;&}\\])\"']+)"));
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch m = pair.match(text, from);
        if (!m.hasMatch()) break;
        if (!isSensitiveName(m.captured(2))) {
            // The value may itself hold pairs ("url=/pay?signature=..."): look inside it.
            from = m.capturedStart(4);
            continue;
        }
        const QString value = m.captured(4);
        from = m.capturedEnd(4);
        if (value == mask() || value.endsWith(QStringLiteral("***"))) continue;
        out += QStringView(text).mid(last, m.capturedStart(4) - last);
        out += scrubberMaskValue(value);
        last = m.capturedEnd(4);
    }
    out += QStringView(text).mid(last);
    text = out;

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
