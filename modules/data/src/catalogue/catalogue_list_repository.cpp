#include "data/catalogue/catalogue_list_repository.h"

#include "common/enums/enum_table.h"
#include "data/app_database.h"
#include "data/catalogue/load_products_param.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/product.h"
#include "data/entities/catalogue/unit.h"
#include "data/request_payload_extensions.h"
#include "data/store/background_write.h"
#include "data/store/box.h"
#include "data/store/replace_all.h"
#include "data/table/server_list.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QCoro/QCoroTask>

using store::P;

namespace {

Json catalogueListWithBase(Json map, const BaseParam& param) {
    const Json base = param.BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

}  // namespace

Json GetAllUnitsParam::toMap() const {
    Json map = Json::object();
    map["type"] = unitType ? Json(std::int64_t(enumId(*unitType))) : Json("");
    return catalogueListWithBase(std::move(map), *this);
}

Json GetCategoriesParam::toMap() const {
    Json map = Json::object();
    if (status) map["status"] = *status;
    if (parentFlg) map["parentFlg"] = *parentFlg;
    if (categoryGroup) map["category_group"] = *categoryGroup;
    map["target_shop_id"] = targetShopId ? Json(*targetShopId)
                                         : RequestPayloadExtensions::withGeneralParams(
                                               Json::object())["shop_id"];
    if (sort) map["sort"] = *sort;
    if (settingTaxOption) map["setting_tax_option"] = settingTaxOption->toStdString();
    if (page) map["page"] = *page;
    if (limit) map["limit"] = *limit;
    map = catalogueListWithBase(std::move(map), *this);
    // Empty values are not sent.
    Json sent = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.value().is_null()) sent[it.key()] = it.value();
    }
    return sent;
}

CatalogueListRemoteImpl::CatalogueListRemoteImpl(ClientSource client) : client_(std::move(client)) {}

namespace {

QCoro::Task<ApiResponse> catalogueListPost(RestApiClient& client, QString path, Json map) {
    InvokeArgs args;
    args.requestBody = RequestBody(RequestPayloadExtensions::withGeneralBody(map));
    co_return co_await client.invoke(std::move(path), RequestType::post, std::move(args));
}

}  // namespace

QCoro::Task<ApiResponse> CatalogueListRemoteImpl::getListUnit(Json map) {
    return catalogueListPost(client_ ? client_() : RestApiClient::instance(),
                             QStringLiteral("/api/getListUnit"), std::move(map));
}

QCoro::Task<ApiResponse> CatalogueListRemoteImpl::getListCategory(Json map) {
    return catalogueListPost(client_ ? client_() : RestApiClient::instance(),
                             QStringLiteral("/api/getListCategory"), std::move(map));
}

CatalogueListLocalImpl::CatalogueListLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

std::optional<Unit> CatalogueListLocalImpl::loadUnit(std::int64_t unitId) {
    return database_->box<Unit>().query(P<&Unit::unitId>.equals(unitId)).findFirst();
}

std::vector<Unit> CatalogueListLocalImpl::loadAllUnits() {
    return database_->box<Unit>().getAll();
}

std::vector<Category> CatalogueListLocalImpl::loadCategories(const LoadCategoriesParam& param) {
    store::Store& s = database_->store();
    store::Box<Category>& categories = s.box<Category>();
    std::vector<store::QueryValue> params;
    std::string where;
    if (param.onlyWithProducts) {
        store::Box<Product>& products = s.box<Product>();
        store::Condition condition;
        if (param.resellerFlg) condition = P<&Product::resellerFlg>.equals(*param.resellerFlg);
        condition = condition && (P<&Product::topupFlg>.isNull() || P<&Product::topupFlg>.equals(0));
        const std::string productWhere = store::detail::conditionSql(
            *condition.node(), [&products](const void* tag) { return products.columnOfTag(tag); },
            params);
        const std::string categoryColumn = products.columnOfTag(P<&Product::productCategoryId>.tag());
        where = categories.columnOfTag(P<&Category::categoryId>.tag()) + " IN (SELECT DISTINCT " +
                categoryColumn + " FROM " + products.quotedTable() + " WHERE " + categoryColumn +
                " IS NOT NULL AND (" + productWhere + "))";
    }
    return store::Query<Category>(categories, std::move(where), std::move(params),
                                  categories.columnOfTag(P<&Category::orderIndexCategory>.tag()))
        .find();
}

// Each write is named before its co_await: g++ 12 destroys a capturing closure built inside one
// twice.
QCoro::Task<void> CatalogueListLocalImpl::replaceUnitsInBackground(std::vector<Unit> units) {
    std::function<void(store::Store&)> write = [units = std::move(units)](store::Store& s) mutable {
        store::replaceAll(s.box<Unit>(), units);
    };
    co_await store::writeInBackground(database_->store(), std::move(write));
}

QCoro::Task<void> CatalogueListLocalImpl::replaceCategoriesInBackground(
    std::vector<Category> categories) {
    std::function<void(store::Store&)> write =
        [categories = std::move(categories)](store::Store& s) mutable {
            store::replaceAll(s.box<Category>(), categories);
        };
    co_await store::writeInBackground(database_->store(), std::move(write));
}

CatalogueListRepositoryImpl::CatalogueListRepositoryImpl(
    std::shared_ptr<CatalogueListRemote> remote, std::shared_ptr<CatalogueListLocal> local)
    : remote_(std::move(remote)), local_(std::move(local)) {}

QCoro::Task<std::optional<QList<Json>>> CatalogueListRepositoryImpl::getListUnit(Json map) {
    const ApiResponse response = co_await remote_->getListUnit(std::move(map));
    co_return serverListMaps(response.data, "unit");
}

QCoro::Task<std::optional<QList<Json>>> CatalogueListRepositoryImpl::getListCategory(Json map) {
    const ApiResponse response = co_await remote_->getListCategory(std::move(map));
    co_return serverListMaps(response.data, "category");
}
