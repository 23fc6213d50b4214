#pragma once

#include <QString>

#include <optional>

#include "common/completer.h"
#include "network/interceptor.h"

class NetworkEnvironment;
class RestApiClient;
struct LoginLocalDto;

// After an offline sign-in, the first request of the system family signs in online again (account,
// then shop), installs the new sign-in headers on the system families, removes the pending record
// and goes out with the new token to the shop's address. Requests arriving meanwhile wait for that
// one sign-in instead of replaying it. A replay the service refuses (not one it could not
// answer) removes the record, so one refusal does not fail every later request.
class AuthInterceptor : public Interceptor {
public:
    AuthInterceptor(RestApiClient& client, NetworkEnvironment& env) : client_(client), env_(env) {}
    const char* name() const override { return "AuthInterceptor"; }
    QCoro::Task<RequestOutcome> onRequest(std::shared_ptr<ApiRequest> request) override;

    struct Result {
        bool ok = false;
        QString token;
        QString apiDomain;
        QString errorText;  // why it failed; only logged
        // A failure of the network or the service: the record stays for the next request.
        // Otherwise a failed replay drops it.
        bool mayRetry = false;
    };

private:
    QCoro::Task<Result> reauthenticate(LoginLocalDto record);
    static RequestOutcome apply(const std::shared_ptr<ApiRequest>& request, const Result& result);

    RestApiClient& client_;
    NetworkEnvironment& env_;
    std::optional<Completer<Result>> inFlight_;
};
