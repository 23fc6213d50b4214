#include "data/login/login_remote.h"

#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {
const QString kLoginSystemPath = QStringLiteral("/api/system/login");
const QString kLoginShopPath = QStringLiteral("/api/login");
const QString kLoginLogoutPath = QStringLiteral("/api/logout");
const QString kLoginLastDevicePath = QStringLiteral("/api/account/check-last-device-used");
const QString kLoginRolesPath = QStringLiteral("/api/account/roles");
const QString kLoginPushIdPath = QStringLiteral("/api/v2/account/update-push-id");
const QString kLoginForgotPasswordPath = QStringLiteral("/api/system/forgot-password");
const QString kLoginDeviceHistoryPath = QStringLiteral("/api/system/getListDeviceCodeLogged");

InvokeArgs loginBody(Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    return args;
}

InvokeArgs loginRetriedBody(Json body) {
    InvokeArgs args = loginBody(std::move(body));
    args.headers.set(QStringLiteral("isRetry"), "true");
    return args;
}
}  // namespace

LoginRemoteImpl::LoginRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& LoginRemoteImpl::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> LoginRemoteImpl::userLogin(Json body) {
    co_return co_await client().invoke(kLoginSystemPath, RequestType::post,
                                       loginRetriedBody(std::move(body)));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::login(Json body) {
    co_return co_await client().invoke(kLoginShopPath, RequestType::post,
                                       loginRetriedBody(std::move(body)));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::logout(Json body) {
    co_return co_await client().invoke(kLoginLogoutPath, RequestType::post,
                                       loginBody(std::move(body)));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::checkLastDeviceUsed(Json body, HttpHeaders headers) {
    InvokeArgs args = loginBody(std::move(body));
    args.apiType = ApiType::custom;
    args.headers = std::move(headers);
    co_return co_await client().invoke(kLoginLastDevicePath, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::getUserPermission(Json query) {
    InvokeArgs args;
    args.queryParameters = std::move(query);
    co_return co_await client().invoke(kLoginRolesPath, RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::updatePushId(Json body) {
    co_return co_await client().invoke(kLoginPushIdPath, RequestType::patch,
                                       loginBody(std::move(body)));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::forgotPassword(Json body) {
    co_return co_await client().invoke(kLoginForgotPasswordPath, RequestType::post,
                                       loginBody(std::move(body)));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::deviceLogin(Json body) {
    // A shop chosen by an earlier account sign-in must not receive a device's sign-in.
    client().restoreBaseUrlSystem();
    co_return co_await client().invoke(kLoginSystemPath, RequestType::post,
                                       loginRetriedBody(std::move(body)));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::systemLoginOnCustom(Json body) {
    RestApiClient& api = client();
    api.setBaseUrl(ApiType::custom, api.baseUrl());
    InvokeArgs args = loginBody(std::move(body));
    args.apiType = ApiType::custom;
    co_return co_await api.invoke(kLoginSystemPath, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::deviceLoginAuthen(Json body) {
    co_return co_await systemLoginOnCustom(std::move(body));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::confirmAuthen(Json body) {
    co_return co_await systemLoginOnCustom(std::move(body));
}

QCoro::Task<ApiResponse> LoginRemoteImpl::getLoginDeviceHistory(Json body) {
    co_return co_await client().invoke(kLoginDeviceHistoryPath, RequestType::post,
                                       loginBody(std::move(body)));
}
