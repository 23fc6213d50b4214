#include "utils/log_masker.h"

#include <QUrlQuery>

#include "common/services/secret_scrubber.h"

#include "network/api_request.h"
#include "network/http_headers.h"

namespace log_masker {

QString mask() {
    return SecretScrubber::mask();
}

bool isSecretName(const QString& name) {
    static const QStringList exact = {
        QStringLiteral("pass"),          QStringLiteral("pin_code"),
        QStringLiteral("pin"),           QStringLiteral("pincode"),
        QStringLiteral("otp_code"),      QStringLiteral("otp"),
        QStringLiteral("authorization"), QStringLiteral("proxy-authorization"),
        QStringLiteral("cookie"),        QStringLiteral("set-cookie"),
        QStringLiteral("sig"),           QStringLiteral("api_key"),
        QStringLiteral("apikey"),        QStringLiteral("x-api-key"),
    };
    const QString lower = name.toLower();
    if (exact.contains(lower) || SecretScrubber::isSensitiveName(name)) return true;
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("secret")) ||
           lower.contains(QLatin1String("token"));
}

namespace {

Json logMaskerJsonText(const std::string& text, bool& changed);

Json logMaskerWalk(const Json& value, bool& changed) {
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (isSecretName(QString::fromStdString(it.key())) && !it.value().is_null()) {
                out[it.key()] = mask().toStdString();
                changed = true;
            } else {
                out[it.key()] = logMaskerWalk(it.value(), changed);
            }
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json& item : value) out.push_back(logMaskerWalk(item, changed));
        return out;
    }
    if (value.is_string()) return logMaskerJsonText(value.get<std::string>(), changed);
    return value;
}

// A text that holds a JSON object or list is masked inside and written back as text; any other
// text goes through the shared scrubber (bearer credentials, "name=value" pairs, known secrets).
Json logMaskerJsonText(const std::string& text, bool& changed) {
    auto scrubbed = [&text, &changed]() -> Json {
        const QString original = QString::fromStdString(text);
        const QString clean = SecretScrubber::scrub(original);
        if (clean == original) return text;
        changed = true;
        return clean.toStdString();
    };
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (text[first] != '{' && text[first] != '[')) return scrubbed();
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return scrubbed();
    bool inner = false;
    Json masked = logMaskerWalk(parsed, inner);
    if (!inner) return text;
    changed = true;
    return masked.dump();
}

}  // namespace

Json maskJson(const Json& value) {
    bool changed = false;
    return logMaskerWalk(value, changed);
}

Json maskHeaders(const HttpHeaders& headers) {
    Json out = Json::object();
    for (const auto& [name, value] : headers) {
        out[name.toStdString()] = isSecretName(name) ? Json(mask().toStdString()) : maskJson(value);
    }
    return out;
}

std::vector<std::pair<QString, QString>> maskHeaderPairs(
    const std::vector<std::pair<QString, QString>>& headers) {
    std::vector<std::pair<QString, QString>> out;
    out.reserve(headers.size());
    for (const auto& [name, value] : headers) {
        out.emplace_back(name, isSecretName(name) ? mask() : SecretScrubber::scrub(value));
    }
    return out;
}

QString maskUrl(const QUrl& url) {
    if (!url.hasQuery()) return url.toString(QUrl::RemoveUserInfo);
    QUrlQuery query(url);
    QList<std::pair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    for (auto& [key, value] : items) {
        if (isSecretName(QUrl::fromPercentEncoding(key.toUtf8()))) value = mask();
    }
    QUrlQuery masked;
    masked.setQueryItems(items);
    QUrl copy = url.adjusted(QUrl::RemoveUserInfo);
    copy.setQuery(masked.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return copy.toString();
}

Json maskBody(const RequestBody& body) {
    if (const Json* json = body.json()) return maskJson(*json);
    if (const QByteArray* bytes = body.bytes())
        return maskJson(QString::fromUtf8(*bytes).toStdString());
    if (const FormData* form = body.form()) {
        Json fields = Json::object();
        for (const auto& field : form->fields) {
            fields[field.name.toStdString()] = isSecretName(field.name)
                                                   ? Json(mask().toStdString())
                                                   : maskJson(field.value.toStdString());
        }
        Json files = Json::array();
        for (const auto& file : form->files) {
            files.push_back({{"name", file.name.toStdString()},
                             {"fileName", file.fileName.toStdString()},
                             {"size", file.content.size()}});
        }
        return Json{{"fields", fields}, {"files", files}};
    }
    return Json();
}

}  // namespace log_masker
