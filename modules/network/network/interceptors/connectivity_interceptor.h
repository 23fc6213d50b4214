#pragma once

#include "network/interceptor.h"

class NetworkEnvironment;

// Refuses a request at once, as a connection error, when the computer has no network connection,
// so that the caller hears "no internet" instead of waiting for a time-out.
class ConnectivityInterceptor : public Interceptor {
public:
    explicit ConnectivityInterceptor(NetworkEnvironment& env) : env_(env) {}
    const char* name() const override { return "ConnectivityInterceptor"; }
    QCoro::Task<RequestOutcome> onRequest(std::shared_ptr<ApiRequest> request) override;

private:
    NetworkEnvironment& env_;
};
