#include "utils/log_masker.h"

#include <QUrlQuery>

#include "common/services/secret_scrubber.h"
#include "common/utils/json_parse.h"

#include "network/api_request.h"
#include "network/http_headers.h"
#include "network/http_response.h"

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
        // A bank-account link carries the holder's identity card and account numbers.
        QStringLiteral("identity"),      QStringLiteral("account_no"),
        // A customer lookup's text is a phone number or a card code.
        QStringLiteral("search"),
        // Promotion-code locks name the customer the code is held for by phone number.
        QStringLiteral("customer_phone_number"),
        // A prepaid card's scan code and login code pay with the card's money.
        QStringLiteral("scan_card_id"), QStringLiteral("card_id"),
        // An e-invoice provider's access code links the provider to whoever holds it.
        QStringLiteral("validation_key"), QStringLiteral("x-validation-key"),
        // A card-terminal merchant registration carries the owner's identity card number, phone
        // and the receiving bank account.
        QStringLiteral("passport"), QStringLiteral("accountno"), QStringLiteral("holdername"),
        QStringLiteral("mobile"),
    };
    const QString lower = name.toLower();
    if (exact.contains(lower) || SecretScrubber::isSensitiveName(name)) return true;
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("secret")) ||
           lower.contains(QLatin1String("token"));
}

namespace {

// Walks a value once, copying what the console keeps: secret members masked, texts scrubbed,
// every text counted against one budget of characters. Once the budget is spent the rest of the
// value is not looked at.
class LogMaskerWalk {
public:
    Json value(const Json& node, int depth) {
        if (node.is_object()) return object(node, depth);
        if (node.is_array()) return array(node, depth);
        if (node.is_string()) return text(node.get_ref<const std::string&>(), depth);
        if (node.is_binary()) return sizeMark(qsizetype(node.get_binary().size()));
        return node;
    }

    Json text(const std::string& raw, int depth) {
        const bool cut = qsizetype(raw.size()) > budget_;
        std::string kept = cut ? utf8Prefix(raw, budget_) : raw;
        budget_ -= qsizetype(kept.size());
        Json out = maskedText(kept, depth);
        if (cut) {
            exhausted_ = true;
            if (out.is_string()) out.get_ref<std::string&>() += cutMark();
        }
        return out;
    }

    bool exhausted() const { return exhausted_; }

private:
    static std::string cutMark() { return "…(cut)"; }

    static Json sizeMark(qsizetype size) {
        return QStringLiteral("<%1 bytes>").arg(size).toStdString();
    }

    // The longest prefix of at most `limit` bytes that ends on a character boundary.
    static std::string utf8Prefix(const std::string& text, qsizetype limit) {
        std::size_t end = std::size_t(std::max<qsizetype>(limit, 0));
        while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        return text.substr(0, end);
    }

    Json object(const Json& node, int depth) {
        if (depth >= kMaxLoggedDepth) return "…(nested too deeply)";
        Json out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (exhausted_ || budget_ <= 0) {
                exhausted_ = true;
                members.Container::emplace_back("…", "(cut)");
                break;
            }
            budget_ -= qsizetype(it.key().size());
            // Keys of the source are distinct: appended without the ordered object's look-up.
            if (isSecretName(QString::fromStdString(it.key())) && !it.value().is_null()) {
                members.Container::emplace_back(it.key(), mask().toStdString());
            } else {
                members.Container::emplace_back(it.key(), value(it.value(), depth + 1));
            }
        }
        return out;
    }

    Json array(const Json& node, int depth) {
        if (depth >= kMaxLoggedDepth) return "…(nested too deeply)";
        Json out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        for (const Json& item : node) {
            if (exhausted_ || budget_ <= 0) {
                exhausted_ = true;
                items.emplace_back("…(cut)");
                break;
            }
            items.push_back(value(item, depth + 1));
        }
        return out;
    }

    // A text that holds a JSON object or list is masked inside and written back as text; any
    // other text goes through the shared scrubber (bearer credentials, "name=value" pairs, known
    // secrets).
    Json maskedText(const std::string& text, int depth) {
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first != std::string::npos && (text[first] == '{' || text[first] == '[')) {
            JsonParseLimits limits;
            limits.maxDepth = kMaxLoggedDepth;
            if (std::optional<Json> parsed = JsonParse::tryParse(text, limits)) {
                LogMaskerWalk inner;
                inner.budget_ = qsizetype(text.size());
                return inner.value(*parsed, depth).dump(-1, ' ', false, Json::error_handler_t::replace);
            }
        }
        const QString original = QString::fromStdString(text);
        const QString clean = SecretScrubber::scrub(original);
        if (clean == original) return text;
        return clean.toStdString();
    }

    qsizetype budget_ = kMaxLoggedChars;
    bool exhausted_ = false;
};

}  // namespace

Json maskJson(const Json& value) {
    LogMaskerWalk walk;
    return walk.value(value, 0);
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
        return QStringLiteral("<%1 bytes>").arg(bytes->size()).toStdString();
    if (const FormData* form = body.form()) {
        Json fields = Json::object();
        LogMaskerWalk walk;
        for (const auto& field : form->fields) {
            const std::string name = field.name.toStdString();
            fields[name] = isSecretName(field.name) ? Json(mask().toStdString())
                                                    : walk.text(field.value.toStdString(), 1);
            if (walk.exhausted()) break;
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

Json maskAnswerBody(const HttpResponse& response) {
    if (response.data.is_binary()) {
        return QStringLiteral("<%1 bytes>").arg(response.rawBody.size()).toStdString();
    }
    return maskJson(response.data);
}

}  // namespace log_masker
