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
struct Area;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The areas of a shop (branch): "target_shop_id" and "parent_flg" when set.
class GetAreasParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    std::optional<int64_t> targetShopId;
    std::optional<int64_t> parentFlg;
};

// A create (no id: "id" 0) or a rename; "name" is sent even when absent.
class SaveAreaParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    std::optional<int64_t> id;
    std::optional<QString> name;
};

class DeleteAreaParam : public BaseParam {
public:
    explicit DeleteAreaParam(int64_t areaId, std::optional<int64_t> shopId = std::nullopt)
        : BaseParam(shopId), id(areaId) {}
    Json toMap() const override;
    int64_t id;
};

// The area calls of the cloud service (system family, POST, the general body under the map).
class AreaRemote {
public:
    virtual ~AreaRemote() = default;
    virtual QCoro::Task<ApiResponse> getListArea(Json map) = 0;
    virtual QCoro::Task<ApiResponse> newArea(Json map) = 0;
    virtual QCoro::Task<ApiResponse> updateArea(Json map) = 0;
    virtual QCoro::Task<ApiResponse> deleteArea(Json map) = 0;
};

class AreaRemoteImpl : public AreaRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit AreaRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getListArea(Json map) override;
    QCoro::Task<ApiResponse> newArea(Json map) override;
    QCoro::Task<ApiResponse> updateArea(Json map) override;
    QCoro::Task<ApiResponse> deleteArea(Json map) override;

private:
    QCoro::Task<ApiResponse> post(const QString& path, Json map);
    ClientSource client_;
};

// The area box.
class AreaLocal {
public:
    virtual ~AreaLocal() = default;
    // Replaces every stored area in one transaction (see store::replaceAll).
    virtual std::vector<int64_t> replaceAreas(std::vector<Area> areas) = 0;
    virtual int64_t removeAllAreas() = 0;
    virtual QList<Area> loadAreas() = 0;
    virtual int64_t saveArea(Area area) = 0;
    virtual int64_t removeArea(int64_t areaId) = 0;
};

class AreaLocalImpl : public AreaLocal {
public:
    explicit AreaLocalImpl(std::shared_ptr<AppDatabase> database);
    std::vector<int64_t> replaceAreas(std::vector<Area> areas) override;
    int64_t removeAllAreas() override;
    QList<Area> loadAreas() override;
    int64_t saveArea(Area area) override;
    int64_t removeArea(int64_t areaId) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class AreaRepository {
public:
    virtual ~AreaRepository() = default;
    // None when the answer's data is no array (items that are no object are skipped).
    virtual QCoro::Task<std::optional<QList<Area>>> getListArea(Json map) = 0;
    // Throw ServerListFormatError when the answer's data is no object.
    virtual QCoro::Task<Area> newArea(Json map) = 0;
    virtual QCoro::Task<Area> updateArea(Json map) = 0;
    virtual QCoro::Task<void> deleteArea(Json map) = 0;
    virtual std::shared_ptr<AreaLocal> local() = 0;
};

class AreaRepositoryImpl : public AreaRepository {
public:
    AreaRepositoryImpl(std::shared_ptr<AreaRemote> remote, std::shared_ptr<AreaLocal> local);
    QCoro::Task<std::optional<QList<Area>>> getListArea(Json map) override;
    QCoro::Task<Area> newArea(Json map) override;
    QCoro::Task<Area> updateArea(Json map) override;
    QCoro::Task<void> deleteArea(Json map) override;
    std::shared_ptr<AreaLocal> local() override { return local_; }

private:
    std::shared_ptr<AreaRemote> remote_;
    std::shared_ptr<AreaLocal> local_;
};
