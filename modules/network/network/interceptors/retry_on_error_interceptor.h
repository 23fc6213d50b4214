#pragma once

#include <QString>

#include "network/interceptor.h"

class HttpClient;
class NetworkEnvironment;
class NetworkSettings;

// Gives a request that its caller marked with "isRetry" one more attempt, two seconds after a
// failure that qualifies; a retried sign-in of the production service goes to its backup address.
class RetryOnErrorInterceptor : public Interceptor {
public:
    static constexpr std::chrono::milliseconds kRetryInterval{2000};

    RetryOnErrorInterceptor(HttpClient& client, NetworkEnvironment& env,
                            const NetworkSettings& settings);
    const char* name() const override { return "RetryOnErrorInterceptor"; }
    QCoro::Task<RequestOutcome> onRequest(std::shared_ptr<ApiRequest> request) override;
    QCoro::Task<std::optional<HttpResponse>> onError(const TransportError& error) override;

    // Sign-ins are retried on a server error only; other requests only when the failure shows
    // that the request never reached the server (it may not be idempotent).
    static bool shouldRetry(const QString& path, const TransportError& error);
    QString getBaseUrl(const QString& path, const QString& baseUrl) const;

private:
    HttpClient& client_;
    NetworkEnvironment& env_;
    QString shopBackup_;
    QString shopProductionHost_;
    QString systemBackup_;
    QString systemProduction_;
};
