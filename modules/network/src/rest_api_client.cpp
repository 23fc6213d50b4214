#include "network/rest_api_client.h"

#include <QCoreApplication>
#include <QPointer>

#include <QCoro/QCoroTask>

#include "network/error_handler.h"
#include "network/http_client.h"
#include "network/http_client_builder.h"
#include "network/network_environment.h"
#include "network/transport_error.h"
#include "utils/json_read.h"

namespace {

// The shared client belongs to the application object, so that its network managers go before
// Qt does; without an application object it lives until the process ends.
QPointer<RestApiClient>& restApiClientSlot() {
    static QPointer<RestApiClient> client;
    return client;
}

void restApiClientAdopt(RestApiClient* client) {
    if (client && QCoreApplication::instance()) client->setParent(QCoreApplication::instance());
    RestApiClient* previous = restApiClientSlot();
    restApiClientSlot() = client;
    delete previous;
}

QString restApiNinePayMessage(const Json& body) {
    const std::optional<Json> map = json_read::getMap(body);
    if (map) {
        for (const char* key : {"message", "failure_reason", "msg", "error"}) {
            const std::optional<QString> text = json_read::getString(json_read::member(*map, key));
            if (text && !text->isEmpty()) return *text;
        }
    }
    return QStringLiteral("AuthorizationException");
}

}  // namespace

RestApiClient::RestApiClient(std::shared_ptr<NetworkEnvironment> environment,
                             NetworkSettings settings, QObject* parent)
    : QObject(parent),
      environment_(environment ? std::move(environment) : NetworkEnvironment::currentShared()),
      settings_(std::move(settings)) {}

RestApiClient::~RestApiClient() = default;

RestApiClient& RestApiClient::instance() {
    if (!restApiClientSlot()) {
        restApiClientAdopt(
            new RestApiClient(NetworkEnvironment::currentShared(), NetworkSettings::load()));
    }
    return *restApiClientSlot();
}

void RestApiClient::installInstance(std::unique_ptr<RestApiClient> client) {
    restApiClientAdopt(client.release());
}

HttpClient& RestApiClient::client(ApiType apiType) {
    auto it = clients_.find(apiType);
    if (it == clients_.end()) {
        it = clients_.emplace(apiType, HttpClientBuilder::createClient(apiType, *this)).first;
    }
    return *it->second;
}

bool RestApiClient::hasClient(ApiType apiType) const {
    return clients_.count(apiType) > 0;
}

void RestApiClient::setBaseUrl(ApiType apiType, const QString& baseUrl) {
    client(apiType).setBaseUrl(baseUrl);
}

void RestApiClient::setHeaders(ApiType apiType, HttpHeaders headers) {
    client(apiType).setHeaders(std::move(headers));
}

QCoro::Task<ApiResponse> RestApiClient::invoke(QString path, RequestType method, InvokeArgs args) {
    // Everything about the request is settled here, before the first suspension: a change to the
    // family's address or headers made meanwhile by another caller does not reach it.
    HttpClient& http = client(args.apiType);
    const RequestOptions* options = args.options ? &*args.options : nullptr;
    QString verb;
    bool callHeaders = false;
    bool sendQuery = true;
    switch (method) {
        case RequestType::get:
            verb = QStringLiteral("GET");
            options = nullptr;
            callHeaders = true;
            break;
        case RequestType::head:
            verb = QStringLiteral("HEAD");
            options = nullptr;
            callHeaders = true;
            break;
        case RequestType::post:
            verb = QStringLiteral("POST");
            callHeaders = options == nullptr;
            break;
        case RequestType::put:
            verb = QStringLiteral("PUT");
            sendQuery = false;
            break;
        case RequestType::delete_:
            verb = QStringLiteral("DELETE");
            break;
        case RequestType::patch:
            verb = QStringLiteral("PATCH");
            break;
        case RequestType::download:
            verb = QStringLiteral("GET");
            break;
        case RequestType::fetch:
        case RequestType::request:
            verb = options && options->method ? options->method->toUpper() : QStringLiteral("GET");
            callHeaders = options == nullptr;
            break;
    }
    std::shared_ptr<ApiRequest> request = http.newRequest(verb, path);
    if (options) {
        request->headers.merge(options->headers);
        if (options->responseType) request->responseType = *options->responseType;
        if (options->contentType) request->contentType = options->contentType;
        if (options->sendTimeout) request->sendTimeout = *options->sendTimeout;
        if (options->receiveTimeout) request->receiveTimeout = *options->receiveTimeout;
        if (options->validateStatus) request->validateStatus = options->validateStatus;
    }
    if (callHeaders) request->headers.merge(args.headers);
    request->body = std::move(args.requestBody);
    if (sendQuery && args.queryParameters.is_object()) {
        request->queryParameters = std::move(args.queryParameters);
    }
    request->cancelToken = args.cancelToken;
    request->signInStep = args.signInStep;
    if (method == RequestType::download) request->savePath = args.savePath;

    const ApiType apiType = args.apiType;
    std::exception_ptr failure;
    try {
        HttpResponse response = co_await http.fetch(request);
        co_return handleResponse(response, apiType);
    } catch (...) {
        failure = std::current_exception();
    }

    try {
        std::rethrow_exception(failure);
    } catch (const ErrorHandler&) {
        throw;
    } catch (const TransportError& error) {
        if (apiType == ApiType::ninePay && error.response && error.response->statusCode == 401) {
            throw ErrorHandler(
                Failure{401, restApiNinePayMessage(error.response->data), true, failure});
        }
        throw ErrorHandler::handle(failure, *environment_);
    } catch (...) {
        throw ErrorHandler::handle(failure, *environment_);
    }
}

ApiResponse RestApiClient::handleResponse(const HttpResponse& response, ApiType apiType) {
    switch (response.statusCode) {
        case 200:
        case 201:
        case 204: {
            ApiResponse envelope = ApiResponse::fromJson(response.data);
            if (envelope.errorCode == 0) return envelope;
            throw ErrorHandler(
                Failure{envelope.errorCode, envelope.message.value_or(QString()), true, nullptr});
        }
        case 400: {
            const ApiResponse envelope =
                ApiResponse::fromJson(json_read::getMap(response.data).value_or(Json()));
            throw ErrorHandler(Failure{400, envelope.message.value_or(QStringLiteral("Exception")),
                                       true, nullptr});
        }
        case 205:
        case 401:
            if (apiType == ApiType::ninePay) {
                throw ErrorHandler(Failure{response.statusCode,
                                           restApiNinePayMessage(response.data), true, nullptr});
            }
            if (api_type::isOwnSession(apiType)) environment_->startLogout();
            throw ErrorHandler(Failure{response.statusCode,
                                       QStringLiteral("AuthorizationException"), true, nullptr});
        default:
            throw ErrorHandler(Failure{-1, QStringLiteral("Fail to send request"), true, nullptr});
    }
}

Json RestApiClient::configDomain() const {
    const Json stored = environment_->preferenceMap(QStringLiteral("configDomain"));
    if (!stored.is_object() || stored.empty()) return api_type::defaultConfig();
    Json config = Json::object();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const std::optional<qint64> value = json_read::getInt(it.value());
        if (!value) return api_type::defaultConfig();  // one unreadable entry voids the choice
        config[it.key()] = *value;
    }
    return config;
}

int RestApiClient::environmentOf(const Json& config, ApiType apiType) const {
    const char* key = api_type::info(apiType).configKey;
    if (!key) return 0;
    const qint64 value = json_read::getInt(json_read::member(config, key)).value_or(0);
    return value == 1 || value == 2 ? int(value) : 0;
}

std::optional<QString> RestApiClient::httpsAddress(const std::optional<QString>& domain) {
    if (!domain || domain->trimmed().isEmpty()) return std::nullopt;
    return QStringLiteral("https://") + domain->trimmed();
}

void RestApiClient::updateAllBaseUrlByConfig(bool ignoreSystem) {
    const Json config = configDomain();
    for (const ApiType type : api_type::values()) {
        QString address;
        switch (type) {
            case ApiType::system: {
                const int chosen = environmentOf(config, type);
                environment_->setCurrentEnvironment(AppEnvironment::production);
                if (chosen == 2) environment_->setCurrentEnvironment(AppEnvironment::dev);
                if (chosen == 1) environment_->setCurrentEnvironment(AppEnvironment::preRelease);
                address = HttpClientBuilder::addressFor(type, chosen, settings_);
                break;
            }
            case ApiType::systemV2: {
                const std::optional<QString> v2 =
                    httpsAddress(environment_->preferenceString(QStringLiteral("apiDomainV2")));
                if (!v2) continue;
                address = *v2;
                break;
            }
            case ApiType::custom:
                address = QString();
                break;
            default:
                address =
                    HttpClientBuilder::addressFor(type, environmentOf(config, type), settings_);
                break;
        }
        if (ignoreSystem && (type == ApiType::system || type == ApiType::systemV2)) continue;
        client(type).setBaseUrl(address);
    }
}

void RestApiClient::restoreBaseUrlSystem() {
    client(ApiType::system).setBaseUrl(baseUrl());
}

QString RestApiClient::baseUrl() const {
    return HttpClientBuilder::addressFor(ApiType::system,
                                         environmentOf(configDomain(), ApiType::system), settings_);
}

QString RestApiClient::systemDomain() {
    return client(ApiType::system).baseUrl();
}

QString RestApiClient::zentilKey() const {
    return settings_.text(environmentOf(configDomain(), ApiType::system) == 2
                              ? QStringLiteral("zentil_key_development")
                              : QStringLiteral("zentil_key_production"));
}

QString RestApiClient::getPromotionBaseUrl() const {
    QString key = QStringLiteral("utilities_pages_production");
    switch (environmentOf(configDomain(), ApiType::system)) {
        case 2:
            key = QStringLiteral("utilities_pages_development");
            break;
        case 1:
            key = QStringLiteral("utilities_pages_staging");
            break;
        default:
            break;
    }
    QString host = settings_.text(key);
    if (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + QStringLiteral("/marketing");
}

QString RestApiClient::getWebBaseUrl() const {
    QString address = settings_.text(environmentOf(configDomain(), ApiType::system) == 2
                                         ? QStringLiteral("web_admin_development")
                                         : QStringLiteral("web_admin_production"));
    if (!address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    return address;
}

QString RestApiClient::uniKey() const {
    return settings_.text(environmentOf(configDomain(), ApiType::uni) == 2
                              ? QStringLiteral("uni_key_development")
                              : QStringLiteral("uni_key_production"));
}
