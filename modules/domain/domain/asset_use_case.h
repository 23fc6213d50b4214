#pragma once

#include <QList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"

struct Asset;
struct AssetGroup;
class AssetParam;
class AssetRepository;
class BaseParam;

namespace QCoro {
template <typename T>
class Task;
}

// The shop's money funds and fund groups: the local copies checkout reads, their syncs, and the
// payment-provider setup's server edits (which change only the server; the caller syncs after).
class AssetUseCase {
public:
    explicit AssetUseCase(std::shared_ptr<AssetRepository> repository);

    // The server's funds ("parent_flg" 0 under the parameter's keys); empty when the answer holds
    // no list. The boxes are not touched.
    QCoro::Task<QList<Asset>> getAllAssets(const BaseParam* param = nullptr);
    QCoro::Task<QList<AssetGroup>> getListAssetGroup();
    // Replace their box with the server's list in one transaction. An answer whose data is no
    // list (for groups: no list nor object) throws ServerListFormatError and keeps the box.
    QCoro::Task<void> syncAssets();
    QCoro::Task<void> syncAssetsGroup();

    std::vector<std::int64_t> saveAssets(const QList<Asset>& assets);
    std::vector<std::int64_t> saveAssetsGroup(const QList<AssetGroup>& groups);
    std::int64_t deleteAllAssets();
    std::int64_t deleteAllAssetsGroup();
    QList<Asset> getAllAssetsDB();
    QList<AssetGroup> getAllAssetsGroupDB();
    QList<Asset> loadAssetsByType(std::int64_t type);
    std::optional<Asset> loadAssetById(std::int64_t assetId);

    // True when the server ties the fund to a provider setting (data reads as the integer 1).
    QCoro::Task<bool> checkAsset(std::int64_t assetId);
    QCoro::Task<bool> deleteAsset(std::int64_t assetId);
    QCoro::Task<bool> newAsset(const AssetParam& param);
    QCoro::Task<bool> updateAsset(const AssetParam& param);

private:
    std::shared_ptr<AssetRepository> repository_;
};
