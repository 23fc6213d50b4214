#include "data/fund/asset_repository.h"

#include "data/app_database.h"
#include "data/entities/fund/asset.h"
#include "data/request_payload_extensions.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

namespace {

Json assetText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

template <class T>
QList<T> assetList(std::vector<T> rows) {
    return QList<T>(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

}  // namespace

Json AssetParam::toMap() const {
    Json map = Json::object();
    map["id"] = assetId ? Json(*assetId) : Json();
    map["name"] = name.toStdString();
    map["asset_currency"] = assetText(assetCurrency);
    map["type"] = type;
    map["default_flg"] = defaultFlg;
    map["no_revenue_flg"] = noRevenueFlg;
    map["vietqr_flg"] = vietQrFlag;
    map["vietqr_params"] = vietQrParams ? Json(vietQrParams->dump()) : Json();
    if (otpCode) map["otp_code"] = otpCode->toStdString();
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

AssetRemoteImpl::AssetRemoteImpl(ClientSource client) : client_(std::move(client)) {}

QCoro::Task<ApiResponse> AssetRemoteImpl::post(const QString& path, Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    RestApiClient& client = client_ ? client_() : RestApiClient::instance();
    co_return co_await client.invoke(path, RequestType::post, std::move(args));
}

QCoro::Task<ApiResponse> AssetRemoteImpl::getListAsset(Json map) {
    return post(QStringLiteral("/api/getListAsset"), std::move(map));
}
QCoro::Task<ApiResponse> AssetRemoteImpl::checkAsset(Json map) {
    return post(QStringLiteral("/api/ewalletSettings/checkAsset"), std::move(map));
}
QCoro::Task<ApiResponse> AssetRemoteImpl::deleteAsset(Json map) {
    return post(QStringLiteral("/api/deleteAsset"), std::move(map));
}
QCoro::Task<ApiResponse> AssetRemoteImpl::newAsset(Json map) {
    return post(QStringLiteral("/api/newAsset"), std::move(map));
}
QCoro::Task<ApiResponse> AssetRemoteImpl::updateAsset(Json map) {
    return post(QStringLiteral("/api/updateAsset"), std::move(map));
}

AssetLocalImpl::AssetLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

std::vector<std::int64_t> AssetLocalImpl::saveAssets(std::vector<Asset> assets) {
    return store::replaceAll(database_->box<Asset>(), assets);
}

std::vector<std::int64_t> AssetLocalImpl::saveAssetsGroup(std::vector<AssetGroup> groups) {
    return store::replaceAll(database_->box<AssetGroup>(), groups);
}

std::int64_t AssetLocalImpl::deleteAllAssets() {
    return database_->box<Asset>().removeAll();
}

std::int64_t AssetLocalImpl::deleteAllAssetsGroup() {
    return database_->box<AssetGroup>().removeAll();
}

QList<Asset> AssetLocalImpl::loadAssets() {
    return assetList(database_->box<Asset>().getAll());
}

QList<AssetGroup> AssetLocalImpl::loadAssetsGroup() {
    return assetList(database_->box<AssetGroup>().getAll());
}

QList<Asset> AssetLocalImpl::loadAssetsByType(std::int64_t type) {
    return assetList(database_->box<Asset>().query(store::P<&Asset::type>.equals(type)).find());
}

std::optional<Asset> AssetLocalImpl::loadAssetById(std::int64_t assetId) {
    return database_->box<Asset>().query(store::P<&Asset::assetId>.equals(assetId)).findFirst();
}

AssetRepositoryImpl::AssetRepositoryImpl(std::shared_ptr<AssetRemote> remote,
                                         std::shared_ptr<AssetLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::optional<QList<Asset>>> AssetRepositoryImpl::getListAsset(Json map) {
    if (!map.is_object()) map = Json::object();
    map["parent_flg"] = 0;
    const ApiResponse answer = co_await remote_->getListAsset(std::move(map));
    co_return serverList<Asset>(answer.data, "fund", &Asset::fromJsonResponse);
}

QCoro::Task<std::optional<QList<AssetGroup>>> AssetRepositoryImpl::getListAssetGroup(Json map) {
    if (!map.is_object()) map = Json::object();
    map["parent_flg"] = 0;
    map["asset_group_flg"] = true;
    const ApiResponse answer = co_await remote_->getListAsset(std::move(map));
    // The server may key its groups by id: their values, in order, are the list.
    Json groups = answer.data;
    if (groups.is_object()) {
        Json values = Json::array();
        for (const Json& value : groups) values.push_back(value);
        groups = std::move(values);
    }
    co_return serverList<AssetGroup>(groups, "fund group", &AssetGroup::fromJson);
}

QCoro::Task<ApiResponse> AssetRepositoryImpl::checkAsset(Json map) {
    co_return co_await remote_->checkAsset(std::move(map));
}
QCoro::Task<ApiResponse> AssetRepositoryImpl::deleteAsset(Json map) {
    co_return co_await remote_->deleteAsset(std::move(map));
}
QCoro::Task<ApiResponse> AssetRepositoryImpl::newAsset(Json map) {
    co_return co_await remote_->newAsset(std::move(map));
}
QCoro::Task<ApiResponse> AssetRepositoryImpl::updateAsset(Json map) {
    co_return co_await remote_->updateAsset(std::move(map));
}
