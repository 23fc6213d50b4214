#include "domain/asset_use_case.h"

#include "common/utils/parse_utils.h"
#include "data/entities/fund/asset.h"
#include "data/fund/asset_repository.h"
#include "data/table/server_list.h"
#include "network/api_response.h"

#include <QCoro/QCoroTask>

#include <vector>

AssetUseCase::AssetUseCase(std::shared_ptr<AssetRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<QList<Asset>> AssetUseCase::getAllAssets(const BaseParam* param) {
    const Json map = param ? param->toMap() : Json::object();
    co_return (co_await repository_->getListAsset(map)).value_or(QList<Asset>{});
}

QCoro::Task<QList<AssetGroup>> AssetUseCase::getListAssetGroup() {
    co_return (co_await repository_->getListAssetGroup(Json::object())).value_or(QList<AssetGroup>{});
}

QCoro::Task<void> AssetUseCase::syncAssets() {
    std::optional<QList<Asset>> assets = co_await repository_->getListAsset(Json::object());
    if (!assets) throw ServerListFormatError("The fund list answer holds no list");
    saveAssets(*assets);
}

QCoro::Task<void> AssetUseCase::syncAssetsGroup() {
    std::optional<QList<AssetGroup>> groups =
        co_await repository_->getListAssetGroup(Json::object());
    if (!groups) throw ServerListFormatError("The fund group answer holds no list");
    saveAssetsGroup(*groups);
}

std::vector<std::int64_t> AssetUseCase::saveAssets(const QList<Asset>& assets) {
    return repository_->local()->saveAssets(std::vector<Asset>(assets.begin(), assets.end()));
}

std::vector<std::int64_t> AssetUseCase::saveAssetsGroup(const QList<AssetGroup>& groups) {
    return repository_->local()->saveAssetsGroup(
        std::vector<AssetGroup>(groups.begin(), groups.end()));
}

std::int64_t AssetUseCase::deleteAllAssets() {
    return repository_->local()->deleteAllAssets();
}

std::int64_t AssetUseCase::deleteAllAssetsGroup() {
    return repository_->local()->deleteAllAssetsGroup();
}

QList<Asset> AssetUseCase::getAllAssetsDB() {
    return repository_->local()->loadAssets();
}

QList<AssetGroup> AssetUseCase::getAllAssetsGroupDB() {
    return repository_->local()->loadAssetsGroup();
}

QList<Asset> AssetUseCase::loadAssetsByType(std::int64_t type) {
    return repository_->local()->loadAssetsByType(type);
}

std::optional<Asset> AssetUseCase::loadAssetById(std::int64_t assetId) {
    return repository_->local()->loadAssetById(assetId);
}

QCoro::Task<bool> AssetUseCase::checkAsset(std::int64_t assetId) {
    Json body = Json::object();
    body["id"] = assetId;
    const ApiResponse answer = co_await repository_->checkAsset(std::move(body));
    co_return answer.errorCode == 0 && ParseUtils::getInt(answer.data) == 1;
}

QCoro::Task<bool> AssetUseCase::deleteAsset(std::int64_t assetId) {
    Json body = Json::object();
    body["id"] = assetId;
    const ApiResponse answer = co_await repository_->deleteAsset(std::move(body));
    co_return answer.errorCode == 0;
}

QCoro::Task<bool> AssetUseCase::newAsset(const AssetParam& param) {
    const ApiResponse answer = co_await repository_->newAsset(param.toMap());
    co_return answer.errorCode == 0;
}

QCoro::Task<bool> AssetUseCase::updateAsset(const AssetParam& param) {
    const ApiResponse answer = co_await repository_->updateAsset(param.toMap());
    co_return answer.errorCode == 0;
}
