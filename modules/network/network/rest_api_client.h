#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>

#include "common/json.h"
#include "network/api_request.h"
#include "network/api_response.h"
#include "network/api_type.h"
#include "network/http_headers.h"
#include "network/network_settings.h"
#include "network/request_type.h"

class CancelToken;
class HttpClient;
class NetworkEnvironment;
struct HttpResponse;

namespace QCoro {
template <typename T>
class Task;
}

// The arguments of RestApiClient::invoke besides the path and the method.
struct InvokeArgs {
    ApiType apiType = ApiType::system;
    RequestBody requestBody{};
    Json queryParameters{};  // a JSON object, or null for none
    // Sent by get, head, and post without options; put, delete, patch and download take their
    // headers from the options. On the custom family these are the only headers sent.
    HttpHeaders headers{};
    std::optional<RequestOptions> options{};
    std::shared_ptr<CancelToken> cancelToken{};
    QString savePath{};  // download only
    // Set by the sign-in steps that the system family's re-authentication runs (see
    // NetworkEnvironment::userLogin): such a request does not wait for that re-authentication.
    bool signInStep = false;
};

// The one entry point of every call to the cloud service and the payment providers. Holds one
// HTTP client per family, made on first use and kept for the run; the family's base address and
// default headers are its client's.
class RestApiClient : public QObject {
    Q_OBJECT
public:
    RestApiClient(std::shared_ptr<NetworkEnvironment> environment, NetworkSettings settings,
                  QObject* parent = nullptr);
    ~RestApiClient() override;

    // The shared instance, made on first use with the process-wide environment and the loaded
    // settings, unless one was installed.
    static RestApiClient& instance();
    static void installInstance(std::unique_ptr<RestApiClient> client);

    // Sends one request through the family's chain and reads its answer. Throws ErrorHandler on
    // every failure.
    QCoro::Task<ApiResponse> invoke(QString path, RequestType method, InvokeArgs args = {});

    // The family's client, made on first use.
    HttpClient& client(ApiType apiType);
    bool hasClient(ApiType apiType) const;

    void setBaseUrl(ApiType apiType, const QString& baseUrl);
    // Replaces the family's default headers. The custom family sends none of them: its callers
    // give their headers with each call.
    void setHeaders(ApiType apiType, HttpHeaders headers);

    // Points every family at the address of its chosen environment; with ignoreSystem the
    // system families keep their addresses (the application's environment is still set).
    void updateAllBaseUrlByConfig(bool ignoreSystem = false);
    void restoreBaseUrlSystem();

    // The environment choice: configuration key -> 0, 1 or 2; every family at 0 when nothing
    // usable is stored.
    Json configDomain() const;
    // The system service's address of the chosen environment.
    QString baseUrl() const;
    // The system family's current address.
    QString systemDomain();
    QString zentilKey() const;
    QString getPromotionBaseUrl() const;
    QString getWebBaseUrl() const;
    QString uniKey() const;

    NetworkEnvironment& environment() { return *environment_; }
    const NetworkSettings& settings() const { return settings_; }

    // "https://" + domain, or nothing when the domain is missing or blank.
    static std::optional<QString> httpsAddress(const std::optional<QString>& domain);

private:
    ApiResponse handleResponse(const HttpResponse& response, ApiType apiType);
    int environmentOf(const Json& config, ApiType apiType) const;

    std::shared_ptr<NetworkEnvironment> environment_;
    NetworkSettings settings_;
    std::map<ApiType, std::unique_ptr<HttpClient>> clients_;
};
