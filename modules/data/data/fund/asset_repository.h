#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "data/base_param.h"

struct ApiResponse;
struct Asset;
struct AssetGroup;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// Creating or changing a fund. Null values are sent as null; "otp_code" (the code that verifies
// a bank account) only when given, and never logged.
class AssetParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;

    std::optional<std::int64_t> assetId;
    QString name;
    std::optional<QString> assetCurrency;
    std::int64_t type = 0;
    std::int64_t defaultFlg = 0;
    std::int64_t noRevenueFlg = 0;
    std::int64_t vietQrFlag = 0;
    // The VietQR account's map as the server takes it; sent as its JSON text.
    std::optional<Json> vietQrParams;
    std::optional<QString> otpCode;
};

// The fund calls of the cloud service: all POST on the system family, under the general body.
class AssetRemote {
public:
    virtual ~AssetRemote() = default;
    virtual QCoro::Task<ApiResponse> getListAsset(Json map) = 0;
    virtual QCoro::Task<ApiResponse> checkAsset(Json map) = 0;
    virtual QCoro::Task<ApiResponse> deleteAsset(Json map) = 0;
    virtual QCoro::Task<ApiResponse> newAsset(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateAsset(Json map) = 0;
};

class AssetRemoteImpl : public AssetRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit AssetRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getListAsset(Json map) override;
    QCoro::Task<ApiResponse> checkAsset(Json map) override;
    QCoro::Task<ApiResponse> deleteAsset(Json map) override;
    QCoro::Task<ApiResponse> newAsset(Json map) override;
    QCoro::Task<ApiResponse> updateAsset(Json map) override;

private:
    QCoro::Task<ApiResponse> post(const QString& path, Json map);
    ClientSource client_;
};

// The fund box and the fund group box.
class AssetLocal {
public:
    virtual ~AssetLocal() = default;
    // Replace the box in one transaction.
    virtual std::vector<std::int64_t> saveAssets(std::vector<Asset> assets) = 0;
    virtual std::vector<std::int64_t> saveAssetsGroup(std::vector<AssetGroup> groups) = 0;
    virtual std::int64_t deleteAllAssets() = 0;
    virtual std::int64_t deleteAllAssetsGroup() = 0;
    virtual QList<Asset> loadAssets() = 0;
    virtual QList<AssetGroup> loadAssetsGroup() = 0;
    virtual QList<Asset> loadAssetsByType(std::int64_t type) = 0;
    virtual std::optional<Asset> loadAssetById(std::int64_t assetId) = 0;
};

class AssetLocalImpl : public AssetLocal {
public:
    explicit AssetLocalImpl(std::shared_ptr<AppDatabase> database);
    std::vector<std::int64_t> saveAssets(std::vector<Asset> assets) override;
    std::vector<std::int64_t> saveAssetsGroup(std::vector<AssetGroup> groups) override;
    std::int64_t deleteAllAssets() override;
    std::int64_t deleteAllAssetsGroup() override;
    QList<Asset> loadAssets() override;
    QList<AssetGroup> loadAssetsGroup() override;
    QList<Asset> loadAssetsByType(std::int64_t type) override;
    std::optional<Asset> loadAssetById(std::int64_t assetId) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class AssetRepository {
public:
    virtual ~AssetRepository() = default;
    // None when the answer's data is no list; an item that is no object is skipped.
    virtual QCoro::Task<std::optional<QList<Asset>>> getListAsset(Json map) = 0;
    // The groups: an object's values in order, or the list itself; none for anything else.
    virtual QCoro::Task<std::optional<QList<AssetGroup>>> getListAssetGroup(Json map) = 0;
    virtual QCoro::Task<ApiResponse> checkAsset(Json map) = 0;
    virtual QCoro::Task<ApiResponse> deleteAsset(Json map) = 0;
    virtual QCoro::Task<ApiResponse> newAsset(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateAsset(Json map) = 0;
    virtual std::shared_ptr<AssetLocal> local() = 0;
};

class AssetRepositoryImpl : public AssetRepository {
public:
    AssetRepositoryImpl(std::shared_ptr<AssetRemote> remote, std::shared_ptr<AssetLocal> local);
    QCoro::Task<std::optional<QList<Asset>>> getListAsset(Json map) override;
    QCoro::Task<std::optional<QList<AssetGroup>>> getListAssetGroup(Json map) override;
    QCoro::Task<ApiResponse> checkAsset(Json map) override;
    QCoro::Task<ApiResponse> deleteAsset(Json map) override;
    QCoro::Task<ApiResponse> newAsset(Json map) override;
    QCoro::Task<ApiResponse> updateAsset(Json map) override;
    std::shared_ptr<AssetLocal> local() override { return local_; }

private:
    std::shared_ptr<AssetRemote> remote_;
    std::shared_ptr<AssetLocal> local_;
};
