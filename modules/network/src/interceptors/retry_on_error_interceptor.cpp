#include "network/interceptors/retry_on_error_interceptor.h"

#include <QUrl>

#include <QCoro/QCoroTask>

#include "network/http_client.h"
#include "network/network_environment.h"
#include "network/network_settings.h"
#include "utils/json_read.h"

namespace {
const QString kRetryShopLoginPath = QStringLiteral("/api/login");
const QString kRetrySystemLoginPath = QStringLiteral("/api/system/login");

bool retryIsSignIn(const QString& path) {
    return path == kRetryShopLoginPath || path == kRetrySystemLoginPath;
}
}  // namespace

RetryOnErrorInterceptor::RetryOnErrorInterceptor(HttpClient& client, NetworkEnvironment& env,
                                                 const NetworkSettings& settings)
    : client_(client),
      env_(env),
      shopBackup_(settings.text(QStringLiteral("api_backup_shop"))),
      shopProductionHost_(settings.text(QStringLiteral("api_shop_production_host"))),
      systemBackup_(settings.text(QStringLiteral("api_backup_system"))),
      systemProduction_(settings.text(QStringLiteral("api_host_system_production"))) {}

QCoro::Task<RequestOutcome> RetryOnErrorInterceptor::onRequest(
    std::shared_ptr<ApiRequest> request) {
    if (request->headers.contains(QStringLiteral("isRetry")) &&
        !request->headers.contains(QStringLiteral("retryCount"))) {
        request->headers.set(QStringLiteral("retryCount"), 1);
    }
    co_return RequestOutcome::next();
}

bool RetryOnErrorInterceptor::shouldRetry(const QString& path, const TransportError& error) {
    if (retryIsSignIn(path)) {
        if (error.kind == TransportErrorKind::cancel) return false;
        const int status = error.response ? error.response->statusCode : 0;
        return status >= 500 && status <= 599;
    }
    // The request may have reached the server (a payment creation could be charged twice): only
    // failures before any of it was written qualify.
    if (error.requestSent) return false;
    switch (error.kind) {
        case TransportErrorKind::connectionTimeout:
        case TransportErrorKind::connectionError:
        case TransportErrorKind::badCertificate:
            return true;
        default:
            return false;
    }
}

QString RetryOnErrorInterceptor::getBaseUrl(const QString& path, const QString& baseUrl) const {
    if (path == kRetryShopLoginPath) {
        if (!shopProductionHost_.isEmpty() && !shopBackup_.isEmpty() &&
            baseUrl.contains(shopProductionHost_)) {
            return shopBackup_;
        }
        return baseUrl;
    }
    if (path == kRetrySystemLoginPath) {
        // Only a sign-in to the production service moves to its backup: the credentials of a
        // test environment never go to production.
        const QUrl current(baseUrl);
        const QUrl production(systemProduction_);
        const bool isProduction =
            !current.host().isEmpty() &&
            current.scheme().compare(production.scheme(), Qt::CaseInsensitive) == 0 &&
            current.host().compare(production.host(), Qt::CaseInsensitive) == 0 &&
            current.port(current.scheme() == QLatin1String("http") ? 80 : 443) ==
                production.port(production.scheme() == QLatin1String("http") ? 80 : 443);
        if (!systemBackup_.isEmpty() && isProduction) return systemBackup_;
        return baseUrl;
    }
    return baseUrl;
}

QCoro::Task<std::optional<HttpResponse>> RetryOnErrorInterceptor::onError(
    const TransportError& error) {
    const std::shared_ptr<ApiRequest> request = error.request;
    if (!request) co_return std::nullopt;
    const Json* countValue = request->headers.find(QStringLiteral("retryCount"));
    const qint64 count = countValue ? json_read::getInt(*countValue).value_or(0) : 0;
    if (count <= 0 || !shouldRetry(request->path, error)) co_return std::nullopt;

    co_await env_.sleep(kRetryInterval);
    request->headers.set(QStringLiteral("isRetry"), true);
    request->headers.set(QStringLiteral("retryCount"), count - 1);
    request->baseUrl = getBaseUrl(request->path, request->baseUrl);

    std::optional<HttpResponse> answer;
    try {
        answer = co_await client_.fetch(request);
    } catch (...) {
        // The caller hears of the first failure, not of the retry's.
    }
    co_return answer;
}
