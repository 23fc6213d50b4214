#include "data/system/system_repository.h"

#include "common/deployment_settings.h"
#include "common/services/secret_scrubber.h"
#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/error_handler.h"
#include "network/http_response.h"
#include "network/network_settings.h"
#include "network/rest_api_client.h"
#include "network/transport_error.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QUrl>

namespace {

// The general body's fields as form fields, in their order.
std::vector<FormData::Field> systemFormFields(const Json& body) {
    std::vector<FormData::Field> fields;
    for (const auto& [key, value] : body.items()) {
        const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                               : QString::fromStdString(value.dump());
        fields.push_back({QString::fromStdString(key), text});
    }
    return fields;
}

// An outside address that may carry a token in its path: https, or plain http to this machine
// only (the test peers), so the token never crosses a network in the clear.
bool systemAddressIsSafe(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    if (url.scheme() != QLatin1String("http")) return false;
    const QHostAddress host(url.host());
    return url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}

[[noreturn]] void systemRefuseAddress(const QString& what) {
    throw ErrorHandler(Failure{-1, what, false, nullptr});
}

}  // namespace

SystemRemoteImpl::SystemRemoteImpl(ClientSource client, SettingSource settings)
    : client_(std::move(client)), settings_(std::move(settings)) {}

RestApiClient& SystemRemoteImpl::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QString SystemRemoteImpl::setting(const char* key) const {
    const QString name = QString::fromLatin1(key);
    if (settings_) return settings_(name).trimmed();
    // The deployment's value, else the embedded default (empty for the chat webhook).
    const std::optional<QString> value = DeploymentSettings::instance().find(name);
    return (value ? *value : NetworkSettings::defaults().text(name)).trimmed();
}

QCoro::Task<ApiResponse> SystemRemoteImpl::pushSyncDataByType(Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    std::optional<Failure> transportFailure;
    try {
        co_return co_await client().invoke(QStringLiteral("/api/pushSyncDataByType"),
                                           RequestType::post, std::move(args));
    } catch (const ErrorHandler& error) {
        // A failure of the transport names what the server answered, for the log of the
        // device that asked; a failure of the server's own envelope passes as it is.
        try {
            if (error.failure.error) std::rethrow_exception(error.failure.error);
        } catch (const TransportError& cause) {
            const QString body = cause.response && !cause.response->data.is_null()
                                     ? (cause.response->data.is_string()
                                            ? QString::fromStdString(
                                                  cause.response->data.get<std::string>())
                                            : QString::fromStdString(cause.response->data.dump()))
                                     : QStringLiteral("null");
            const QString message = cause.message.isEmpty() ? QStringLiteral("null") : cause.message;
            transportFailure = Failure{500, message + QLatin1Char('\n') + body, true,
                                       error.failure.error};
        } catch (...) {
        }
        if (!transportFailure) throw;
    }
    throw ErrorHandler(*transportFailure);
}

QCoro::Task<ApiResponse> SystemRemoteImpl::getZentilSharedKey(Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralParams(map));
    co_return co_await client().invoke(QStringLiteral("/api/momoGetKeyZentilShared"),
                                       RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::getSystemInfo() {
    InvokeArgs args;
    args.apiType = ApiType::operation;
    co_return co_await client().invoke(QString(), RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::getCurrentTimezoneInfo(QString timeZone) {
    InvokeArgs args;
    args.apiType = ApiType::systemV2;
    args.queryParameters = Json{{"timezone", timeZone.toStdString()}};
    co_return co_await client().invoke(QStringLiteral("/get-timezone"), RequestType::get,
                                       std::move(args));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::tickets(Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    co_return co_await client().invoke(QStringLiteral("/api/tickets"), RequestType::post,
                                       std::move(args));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::uploadFileToS3(QString filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ErrorHandler(Failure{-1, QStringLiteral("The file to upload cannot be read: ") +
                                           QFileInfo(filePath).fileName(),
                                   true, nullptr});
    }
    FormData form;
    form.fields = systemFormFields(RequestPayloadExtensions::withGeneralBody(Json::object()));
    form.files.push_back({QStringLiteral("file"), QFileInfo(filePath).fileName(), QString(),
                          file.readAll()});
    form.fields.push_back({QStringLiteral("module"), QStringLiteral("reviews")});
    InvokeArgs args;
    args.apiType = ApiType::systemV2;
    args.requestBody = RequestBody(std::move(form));
    co_return co_await client().invoke(QStringLiteral("/api/uploads/file-to-s3"),
                                       RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::createActivityLog(Json map) {
    InvokeArgs args;
    args.apiType = ApiType::systemV2;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    co_return co_await client().invoke(QStringLiteral("/api/activity-logs"), RequestType::post,
                                       std::move(args));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::sendLogToLark(Json card) {
    const QString address = setting(kLarkWebhookSetting);
    const QUrl url(address);
    if (address.isEmpty()) systemRefuseAddress(QStringLiteral("No chat webhook is set"));
    // The bot's token is the last part of the address: it never reaches a log line.
    SecretScrubber::registerSecret(url.fileName());
    SecretScrubber::registerSecret(address);
    if (!systemAddressIsSafe(url)) {
        systemRefuseAddress(QStringLiteral("The chat webhook must be an https address"));
    }
    InvokeArgs args;
    args.apiType = ApiType::custom;
    args.requestBody = RequestBody(std::move(card));
    co_return co_await client().invoke(url.toString(QUrl::FullyEncoded), RequestType::post,
                                       std::move(args));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::getAppcastXML() {
    const QString address = setting(kAppcastSetting);
    if (address.isEmpty()) systemRefuseAddress(QStringLiteral("No update feed is set"));
    InvokeArgs args;
    args.apiType = ApiType::custom;
    RequestOptions options;
    options.responseType = ResponseType::plain;
    args.options = options;
    co_return co_await client().invoke(QUrl(address).toString(QUrl::FullyEncoded),
                                       RequestType::get, std::move(args));
}

namespace {

QCoro::Task<ApiResponse> systemInvoke(RestApiClient& client, QString path, RequestType method,
                                      Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    co_return co_await client.invoke(path, method, std::move(args));
}

}  // namespace

QCoro::Task<ApiResponse> SystemRemoteImpl::getTotalNotificationUnread(Json map) {
    return systemInvoke(client(), QStringLiteral("/api/countUnreadNotifications"), RequestType::get,
                        RequestPayloadExtensions::withGeneralBody(map));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::getListNotification(Json map) {
    return systemInvoke(client(), QStringLiteral("/api/zentil-notification"), RequestType::get,
                        RequestPayloadExtensions::withGeneralBody(map));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::readNotification(Json map) {
    return systemInvoke(client(), QStringLiteral("/api/markAsReadNotifications"),
                        RequestType::post, RequestPayloadExtensions::withGeneralBody(map));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::getAccountShopByAccountId(Json map) {
    return systemInvoke(client(), QStringLiteral("/api/getAccountShopByAccountId"),
                        RequestType::post, std::move(map));
}

QCoro::Task<ApiResponse> SystemRemoteImpl::updatePushOptionsAccount(Json map) {
    return systemInvoke(client(), QStringLiteral("/api/updatePushOptionsAccount"),
                        RequestType::post, std::move(map));
}
