#include "data/setting/setting_remote.h"

#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {
const QString kSettingRemoteShopOptionPath = QStringLiteral("/api/getShopOption");
const QString kSettingRemoteUpdatePath = QStringLiteral("/api/updateShopOption");
const QString kSettingRemoteSaleChannelsPath = QStringLiteral("/api/sale-channels");
}  // namespace

SettingRemoteImpl::SettingRemoteImpl(ClientSource client) : client_(std::move(client)) {}

RestApiClient& SettingRemoteImpl::client() const {
    return client_ ? client_() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getShopOption(Json query) {
    InvokeArgs args;
    args.queryParameters = std::move(query);
    co_return co_await client().invoke(kSettingRemoteShopOptionPath, RequestType::post,
                                       std::move(args));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getShopOptionSelection(Json body) {
    InvokeArgs args;
    args.requestBody = RequestBody(std::move(body));
    co_return co_await client().invoke(kSettingRemoteShopOptionPath, RequestType::post,
                                       std::move(args));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::updateShopOption(Json changes) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(changes));
    co_return co_await client().invoke(kSettingRemoteUpdatePath, RequestType::post,
                                       std::move(args));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getAllSaleChannel(Json query) {
    InvokeArgs args;
    args.apiType = ApiType::systemV2;
    args.queryParameters = RequestPayloadExtensions::withGeneralParams(query);
    co_return co_await client().invoke(kSettingRemoteSaleChannelsPath, RequestType::get,
                                       std::move(args));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getMenus(Json query) {
    InvokeArgs args;
    args.queryParameters = RequestPayloadExtensions::withGeneralParams(query);
    co_return co_await client().invoke(QStringLiteral("/api/menus"), RequestType::get,
                                       std::move(args));
}
