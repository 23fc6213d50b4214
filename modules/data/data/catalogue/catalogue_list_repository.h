#pragma once

#include <QList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/enums/small_enums.h"
#include "common/json.h"
#include "common/models/paged_list.h"
#include "data/base_param.h"
#include "network/form_encoding.h"
#include "network/models/order_index_response.h"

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

// A new unit of measure: "id" the empty text, "unitname", "unit_type" (the kind's code),
// "unit_value", "unit_time", "invalid" 0, then the base's "shop_id".
class CreateUnitParam : public BaseParam {
public:
    CreateUnitParam(QString unitname, UnitTypeEnum unitType, std::int64_t unitValue = 0,
                    std::int64_t unitTime = 0, std::optional<std::int64_t> shopId = std::nullopt)
        : BaseParam(shopId),
          unitname(std::move(unitname)),
          unitType(unitType),
          unitValue(unitValue),
          unitTime(unitTime) {}
    Json toMap() const override;
    QString unitname;
    UnitTypeEnum unitType;
    std::int64_t unitValue;
    std::int64_t unitTime;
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
    // POST "/api/newUnit" under the general body.
    virtual QCoro::Task<ApiResponse> newUnit(Json map) = 0;
    // POST "/api/newCategory" and "/api/updateCategory": multipart forms of the general body
    // without "locale" with the form's fields over it.
    virtual QCoro::Task<ApiResponse> newCategory(FormMap form) = 0;
    virtual QCoro::Task<ApiResponse> updateCategory(FormMap form) = 0;
    // POST "/api/deleteCategory" under the general body.
    virtual QCoro::Task<ApiResponse> deleteCategory(Json map) = 0;
    // POST "/api/product-categories/order-index" with the map alone.
    virtual QCoro::Task<ApiResponse> reorderCategory(Json map) = 0;
};

class CatalogueListRemoteImpl : public CatalogueListRemote {
public:
    using ClientSource = std::function<RestApiClient&()>;
    explicit CatalogueListRemoteImpl(ClientSource client = {});
    QCoro::Task<ApiResponse> getListUnit(Json map) override;
    QCoro::Task<ApiResponse> getListCategory(Json map) override;
    QCoro::Task<ApiResponse> newUnit(Json map) override;
    QCoro::Task<ApiResponse> newCategory(FormMap form) override;
    QCoro::Task<ApiResponse> updateCategory(FormMap form) override;
    QCoro::Task<ApiResponse> deleteCategory(Json map) override;
    QCoro::Task<ApiResponse> reorderCategory(Json map) override;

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
    // What a server write leaves behind: a row with the same server id is replaced.
    virtual void storeUnits(std::vector<Unit>& units) = 0;
    virtual void storeCategories(std::vector<Category>& categories) = 0;
    virtual void removeCategory(std::int64_t categoryId) = 0;
    // Every stored category named there takes its new display order; the others keep theirs.
    virtual void updateCategoryIndexes(const QHash<std::int64_t, std::int64_t>& indexes) = 0;
};

class CatalogueListLocalImpl : public CatalogueListLocal {
public:
    explicit CatalogueListLocalImpl(std::shared_ptr<AppDatabase> database);
    std::optional<Unit> loadUnit(std::int64_t unitId) override;
    std::vector<Unit> loadAllUnits() override;
    std::vector<Category> loadCategories(const LoadCategoriesParam& param) override;
    QCoro::Task<void> replaceUnitsInBackground(std::vector<Unit> units) override;
    QCoro::Task<void> replaceCategoriesInBackground(std::vector<Category> categories) override;
    void storeUnits(std::vector<Unit>& units) override;
    void storeCategories(std::vector<Category>& categories) override;
    void removeCategory(std::int64_t categoryId) override;
    void updateCategoryIndexes(const QHash<std::int64_t, std::int64_t>& indexes) override;

private:
    std::shared_ptr<AppDatabase> database_;
};

class CatalogueListRepository {
public:
    virtual ~CatalogueListRepository() = default;
    // None when the answer's data is no list (items that are no object are skipped).
    virtual QCoro::Task<std::optional<QList<Json>>> getListUnit(Json map) = 0;
    virtual QCoro::Task<std::optional<QList<Json>>> getListCategory(Json map) = 0;
    // The saved object of a write answer; none when the server accepted the write but its data
    // is no object.
    virtual QCoro::Task<std::optional<Json>> newUnit(Json map) = 0;
    virtual QCoro::Task<std::optional<Json>> createCategory(FormMap form) = 0;
    virtual QCoro::Task<std::optional<Json>> updateCategory(FormMap form) = 0;
    virtual QCoro::Task<void> deleteCategory(Json map) = 0;
    // The new positions ("category_id", "order_index_category"); unreadable data gives none.
    virtual QCoro::Task<QList<OrderIndexResponse>> reorderCategory(Json map) = 0;
    // One page of "/api/getListCategory"; none when the data is no object.
    virtual QCoro::Task<std::optional<PagedList<Json>>> getListCategoryTax(Json map) = 0;
    virtual std::shared_ptr<CatalogueListLocal> local() = 0;
};

class CatalogueListRepositoryImpl : public CatalogueListRepository {
public:
    CatalogueListRepositoryImpl(std::shared_ptr<CatalogueListRemote> remote,
                                std::shared_ptr<CatalogueListLocal> local);
    QCoro::Task<std::optional<QList<Json>>> getListUnit(Json map) override;
    QCoro::Task<std::optional<QList<Json>>> getListCategory(Json map) override;
    QCoro::Task<std::optional<Json>> newUnit(Json map) override;
    QCoro::Task<std::optional<Json>> createCategory(FormMap form) override;
    QCoro::Task<std::optional<Json>> updateCategory(FormMap form) override;
    QCoro::Task<void> deleteCategory(Json map) override;
    QCoro::Task<QList<OrderIndexResponse>> reorderCategory(Json map) override;
    QCoro::Task<std::optional<PagedList<Json>>> getListCategoryTax(Json map) override;
    std::shared_ptr<CatalogueListLocal> local() override { return local_; }

private:
    std::shared_ptr<CatalogueListRemote> remote_;
    std::shared_ptr<CatalogueListLocal> local_;
};
