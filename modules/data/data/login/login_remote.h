#pragma once

#include <functional>

#include "common/json.h"

struct ApiResponse;
class RestApiClient;
class HttpHeaders;

namespace QCoro {
template <typename T>
class Task;
}

// The sign-in calls of the cloud service. Each hands back the whole envelope; failures are
// thrown by the API client as ErrorHandler and pass on.
class LoginRemote {
public:
    virtual ~LoginRemote() = default;

    // POST "/api/system/login" (system family, header "isRetry").
    virtual QCoro::Task<ApiResponse> userLogin(Json body) = 0;
    // POST "/api/login" (system family, header "isRetry").
    virtual QCoro::Task<ApiResponse> login(Json body) = 0;
    // POST "/api/logout".
    virtual QCoro::Task<ApiResponse> logout(Json body) = 0;
    // POST "/api/account/check-last-device-used" on the custom family, which sends only the
    // given headers.
    virtual QCoro::Task<ApiResponse> checkLastDeviceUsed(Json body, HttpHeaders headers) = 0;
    // GET "/api/account/roles".
    virtual QCoro::Task<ApiResponse> getUserPermission(Json query) = 0;
    // PATCH "/api/v2/account/update-push-id".
    virtual QCoro::Task<ApiResponse> updatePushId(Json body) = 0;
    // POST "/api/system/forgot-password".
    virtual QCoro::Task<ApiResponse> forgotPassword(Json body) = 0;

    // POST "/api/system/login" as a device on the system family put back on the environment's
    // system address first (header "isRetry").
    virtual QCoro::Task<ApiResponse> deviceLogin(Json body) = 0;
    // POST "/api/system/login" on the custom family pointed at the system address.
    virtual QCoro::Task<ApiResponse> deviceLoginAuthen(Json body) = 0;
    virtual QCoro::Task<ApiResponse> confirmAuthen(Json body) = 0;
    // POST "/api/system/getListDeviceCodeLogged".
    virtual QCoro::Task<ApiResponse> getLoginDeviceHistory(Json body) = 0;
};

class LoginRemoteImpl : public LoginRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    // The shared client unless another is given (tests).
    explicit LoginRemoteImpl(ClientSource client = {});

    QCoro::Task<ApiResponse> userLogin(Json body) override;
    QCoro::Task<ApiResponse> login(Json body) override;
    QCoro::Task<ApiResponse> logout(Json body) override;
    QCoro::Task<ApiResponse> checkLastDeviceUsed(Json body, HttpHeaders headers) override;
    QCoro::Task<ApiResponse> getUserPermission(Json query) override;
    QCoro::Task<ApiResponse> updatePushId(Json body) override;
    QCoro::Task<ApiResponse> forgotPassword(Json body) override;
    QCoro::Task<ApiResponse> deviceLogin(Json body) override;
    QCoro::Task<ApiResponse> deviceLoginAuthen(Json body) override;
    QCoro::Task<ApiResponse> confirmAuthen(Json body) override;
    QCoro::Task<ApiResponse> getLoginDeviceHistory(Json body) override;

private:
    QCoro::Task<ApiResponse> systemLoginOnCustom(Json body);
    RestApiClient& client() const;
    ClientSource client_;
};
