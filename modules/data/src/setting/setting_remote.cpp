#include "data/setting/setting_remote.h"

#include "data/request_payload_extensions.h"
#include "network/api_response.h"
#include "network/endpoints_constants.h"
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

QCoro::Task<ApiResponse> SettingRemoteImpl::send(QString path, RequestType method, ApiType family,
                                                 Json query, std::optional<Json> body) {
    InvokeArgs args;
    args.apiType = family;
    if (!query.is_null()) args.queryParameters = std::move(query);
    if (body) args.requestBody = RequestBody(std::move(*body));
    co_return co_await client().invoke(std::move(path), method, std::move(args));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getAccountOptions(Json query) {
    return send(QStringLiteral("/api/account-options"), RequestType::get, ApiType::system,
                std::move(query), std::nullopt);
}

QCoro::Task<ApiResponse> SettingRemoteImpl::updateAccountOptions(Json body) {
    return send(QStringLiteral("/api/account-options"), RequestType::post, ApiType::system, Json(),
                std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getSaleChannelById(int64_t channelId, Json query) {
    return send(kSettingRemoteSaleChannelsPath + QLatin1Char('/') + QString::number(channelId),
                RequestType::get, ApiType::systemV2,
                RequestPayloadExtensions::withGeneralParams(query), std::nullopt);
}

QCoro::Task<ApiResponse> SettingRemoteImpl::createSaleChannel(Json body) {
    return send(kSettingRemoteSaleChannelsPath, RequestType::post, ApiType::systemV2, Json(),
                RequestPayloadExtensions::withGeneralBody(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::updateSaleChannel(int64_t channelId, Json body) {
    return send(EndpointsConstants::updateSaleChannel(channelId), RequestType::patch,
                ApiType::systemV2, Json(), RequestPayloadExtensions::withGeneralBody(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::hideSaleChannel(int64_t channelId, Json body) {
    return send(EndpointsConstants::hideSaleChannel(channelId), RequestType::post,
                ApiType::systemV2, Json(), RequestPayloadExtensions::withGeneralBody(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getMenuGroups(Json query) {
    return send(QStringLiteral("/api/menu-group"), RequestType::get, ApiType::system,
                RequestPayloadExtensions::withGeneralParams(query), std::nullopt);
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getMenuById(int64_t menuId, Json query) {
    return send(QStringLiteral("/api/menus/%1").arg(menuId), RequestType::get, ApiType::system,
                RequestPayloadExtensions::withGeneralParams(query), std::nullopt);
}

QCoro::Task<ApiResponse> SettingRemoteImpl::createMenu(Json body) {
    return send(QStringLiteral("/api/menus"), RequestType::post, ApiType::system, Json(),
                std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::updateMenu(int64_t menuId, Json body) {
    return send(QStringLiteral("/api/menus/%1").arg(menuId), RequestType::patch, ApiType::system,
                Json(), std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::deleteMenu(int64_t menuId, Json query) {
    return send(QStringLiteral("/api/menus/%1").arg(menuId), RequestType::delete_,
                ApiType::system, std::move(query), std::nullopt);
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getCurrencyUnits(QString address,
                                                             QString authorization, Json query) {
    InvokeArgs args;
    args.apiType = ApiType::custom;
    args.queryParameters = std::move(query);
    args.headers.set(QStringLiteral("Authorization"), Json(authorization.toStdString()));
    co_return co_await client().invoke(address + QStringLiteral("/api/get-currency-units"),
                                       RequestType::get, std::move(args));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getEInvoiceSetting(Json query) {
    return send(QStringLiteral("/api/e-invoice/setting"), RequestType::get, ApiType::system,
                RequestPayloadExtensions::withGeneralParams(query), std::nullopt);
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getEInvoiceBalance(Json query) {
    return send(QStringLiteral("/api/sem/balance"), RequestType::get, ApiType::system,
                std::move(query), std::nullopt);
}

QCoro::Task<ApiResponse> SettingRemoteImpl::createWalletSetting(Json body) {
    return send(QStringLiteral("/api/ewalletSettings"), RequestType::post, ApiType::system, Json(),
                std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::updateWalletSetting(int64_t settingId, Json body) {
    return send(QStringLiteral("/api/ewalletSettings/%1").arg(settingId), RequestType::put,
                ApiType::system, Json(), std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::deleteWalletSetting(int64_t settingId, Json query) {
    return send(QStringLiteral("/api/ewalletSettings/%1").arg(settingId), RequestType::delete_,
                ApiType::system, std::move(query), std::nullopt);
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getListWalletSetting(Json body) {
    return send(QStringLiteral("/api/ewalletSettings"), RequestType::get, ApiType::system, Json(),
                std::move(body));
}

QCoro::Task<ApiResponse> SettingRemoteImpl::getShopWorkingHours(Json query) {
    return send(QStringLiteral("/api/shopWorkingHours"), RequestType::get, ApiType::system,
                RequestPayloadExtensions::withGeneralParams(query), std::nullopt);
}
