#pragma once

#include <QDateTime>
#include <QHash>

#include "network/interceptor.h"

class NetworkEnvironment;

// Writes every answer, and every failure that reaches it, into the developer console as one
// network entry, with credentials masked on copies.
class CustomLogInterceptor : public Interceptor {
public:
    explicit CustomLogInterceptor(NetworkEnvironment& env) : env_(env) {}
    const char* name() const override { return "CustomLogInterceptor"; }
    QCoro::Task<RequestOutcome> onRequest(std::shared_ptr<ApiRequest> request) override;
    void onResponse(HttpResponse& response) override;
    QCoro::Task<std::optional<HttpResponse>> onError(const TransportError& error) override;

private:
    NetworkEnvironment& env_;
    // Request -> when it passed this step; taken out when its entry is written.
    QHash<quint64, QDateTime> startTimes_;
};
