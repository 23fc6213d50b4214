#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "common/json.h"
#include "network/api_type.h"
#include "network/http_headers.h"

class CancelToken;

// A multipart form: text fields and files (the product image upload sends one).
struct FormData {
    struct Field {
        QString name;
        QString value;
    };
    struct File {
        QString name;
        QString fileName;
        QString contentType;  // "application/octet-stream" when empty
        QByteArray content;
    };
    std::vector<Field> fields{};
    std::vector<File> files{};

    bool operator==(const FormData&) const = default;
};

// A request body: none, a JSON value (a JSON text is sent as it is, anything else encoded), a
// form, or raw bytes.
class RequestBody {
public:
    RequestBody() = default;
    RequestBody(Json json) : value_(std::move(json)) {}
    RequestBody(FormData form) : value_(std::move(form)) {}
    RequestBody(QByteArray bytes) : value_(std::move(bytes)) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    const Json* json() const { return std::get_if<Json>(&value_); }
    const FormData* form() const { return std::get_if<FormData>(&value_); }
    const QByteArray* bytes() const { return std::get_if<QByteArray>(&value_); }

private:
    std::variant<std::monostate, Json, FormData, QByteArray> value_;
};

// How the answer body is read: JSON decodes it when the answer says it is JSON (else it stays a
// text), plain keeps it as a text, bytes keeps the raw bytes only.
enum class ResponseType { json, plain, bytes };

// Per-request options; anything left empty takes the client's setting.
struct RequestOptions {
    std::optional<QString> method{};  // for RequestType::fetch and ::request
    HttpHeaders headers{};
    std::optional<ResponseType> responseType{};
    std::optional<QString> contentType{};
    std::optional<std::chrono::milliseconds> sendTimeout{};
    std::optional<std::chrono::milliseconds> receiveTimeout{};
    // Which statuses are answers; the others fail as bad answers. Default: 200 to 299.
    std::function<bool(int)> validateStatus{};
};

// One request as it travels through its family's chain. Composed from the client's settings when
// the call starts; the chain's steps change this object, never the client's settings.
struct ApiRequest {
    ApiType apiType = ApiType::system;
    QString method = QStringLiteral("GET");
    QString baseUrl;
    QString path;
    Json queryParameters = Json::object();
    HttpHeaders headers;
    RequestBody body;
    ResponseType responseType = ResponseType::json;
    std::optional<QString> contentType;
    std::chrono::milliseconds connectTimeout{0};  // 0: none
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
    std::function<bool(int)> validateStatus;
    std::shared_ptr<CancelToken> cancelToken;
    QString savePath;    // a download's target file; empty for other requests
    qint64 maxAnswerBytes = 0;  // 0: the client's default
    // Made by a sign-in step of the re-authentication itself: it never waits for that
    // re-authentication to finish (it would wait for itself).
    bool signInStep = false;
    quint64 serial = 0;  // unique per composed request within the process

    // Base address, path and query. A path that is a full http(s) address ignores the base.
    QUrl url() const;
    bool statusIsValid(int status) const;
};

// Same scheme, host and port (the scheme's default port when none is written).
bool sameOrigin(const QUrl& a, const QUrl& b);

// The text of a query or JSON value as it appears in an address or a comparison.
QString jsonValueText(const Json& value);
