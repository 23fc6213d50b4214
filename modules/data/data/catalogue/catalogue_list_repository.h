#pragma once

#include <QList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/enums/small_enums.h"
#include "common/json.h"
#include "data/base_param.h"

struct ApiResponse;
struct Category;
struct Unit;
class AppDatabase;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// The units of measure the server lists: "type" is the requested kind's code, or the empty
// text for every kind.
class GetAllUnitsParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    std::optional<UnitTypeEnum> unitType;
};

// The categories the server lists. Absent values are not sent; "target_shop_id" is the current
// shop when not given.
class GetCategoriesParam : public BaseParam {
public:
    using BaseParam::BaseParam;
    Json toMap() const override;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> parentFlg;
    std::optional<std::int64_t> categoryGroup;  // the group's id
    std::optional<std::int64_t> targetShopId;
    std::optional<std::int64_t> sort;
    std::optional<QString> settingTaxOption;
    std::optional<std::int64_t> page;
    std::optional<std::int64_t> limit;
};

// A local category query: every category, or only those some product lists under (as its
// `productCategoryId`), of that reseller flag when given, top-ups left out.
struct LoadCategoriesParam {
    bool onlyWithProducts = false;
    std::optional<std::int64_t> resellerFlg;
};

// The two master lists of the catalogue that come whole in one answer: units of measure
// (POST "/api/getListUnit") and categories (POST "/api/getListCategory"), each under the general
// body with the map's entries over it.
class CatalogueListRemote {
public:
    virtual ~CatalogueListRemote() = default;
    virtual QCoro::Task<ApiResponse> getListUnit(Json map) = 0;
    virtual QCoro::Task<ApiResponse> getListCategory(Json map) = 0;
};

class CatalogueListRemoteImpl : public CatalogueListRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit CatalogueListRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getListUnit(Json map) override;
    QCoro::Task<ApiResponse> getListCategory(Json map) override;

private:
    ClientSource client_;
};

// The unit and category boxes.
class CatalogueListLocal {
public:
    virtual ~CatalogueListLocal() = default;
    virtual std::optional<Unit> loadUnit(std::int64_t unitId) = 0;
    virtual std::vector<Unit> loadAllUnits() = 0;
    // Ordered by display order (ties by row id). Whether a category has products is asked of
    // the product box in the same query (a distinct-value subquery), so no list of ids is bound.
    virtual std::vector<Category> loadCategories(const LoadCategoriesParam& param) = 0;
    // What a download stores: every stored row gives way to the new list, in one transaction on
    // a worker connection (store::writeInBackground).
    virtual QCoro::Task<void> replaceUnitsInBackground(std::vector<Unit> units) = 0;
    virtual QCoro::Task<void> replaceCategoriesInBackground(std::vector<Category> categories) = 0;
};

class CatalogueListLocalImpl : public CatalogueListLocal {
public:
    explicit CatalogueListLocalImpl(std::shared_ptr<AppDatabase> database);
    std::optional<Unit> loadUnit(std::int64_t unitId) override;
    std::vector<Unit> loadAllUnits() override;
    std::vector<Category> loadCategories(const LoadCategoriesParam& param) override;
    QCoro::Task<void> replaceUnitsInBackground(std::vector<Unit> units) override;
    QCoro::Task<void> replaceCategoriesInBackground(std::vector<Category> categories) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class CatalogueListRepository {
public:
    virtual ~CatalogueListRepository() = default;
    // None when the answer's data is no list (items that are no object are skipped).
    virtual QCoro::Task<std::optional<QList<Json>>> getListUnit(Json map) = 0;
    virtual QCoro::Task<std::optional<QList<Json>>> getListCategory(Json map) = 0;
    virtual std::shared_ptr<CatalogueListLocal> local() = 0;
};

class CatalogueListRepositoryImpl : public CatalogueListRepository {
public:
    CatalogueListRepositoryImpl(std::shared_ptr<CatalogueListRemote> remote,
                                std::shared_ptr<CatalogueListLocal> local);
    QCoro::Task<std::optional<QList<Json>>> getListUnit(Json map) override;
    QCoro::Task<std::optional<QList<Json>>> getListCategory(Json map) override;
    std::shared_ptr<CatalogueListLocal> local() override { return local_; }

private:
    std::shared_ptr<CatalogueListRemote> remote_;
    std::shared_ptr<CatalogueListLocal> local_;
};
