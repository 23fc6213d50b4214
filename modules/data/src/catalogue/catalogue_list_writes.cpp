// The server writes of units and categories and what they leave in the local boxes.
#include "data/catalogue/catalogue_list_repository.h"
#include "data/catalogue/category_write_params.h"

#include "common/enums/enum_table.h"
#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/entities/catalogue/category.h"
#include "data/entities/catalogue/unit.h"
#include "data/request_payload_extensions.h"
#include "data/store/box.h"
#include "network/api_response.h"
#include "network/rest_api_client.h"

#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroTask>

#include <array>
#include <stdexcept>

using store::P;

Json CreateUnitParam::toMap() const {
    Json map = Json::object();
    map["id"] = "";
    map["unitname"] = unitname.toStdString();
    map["unit_type"] = std::int64_t(enumId(unitType));
    map["unit_value"] = unitValue;
    map["unit_time"] = unitTime;
    map["invalid"] = 0;
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

Json addPickedFile(FormMap& form, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("The picture " + path.toStdString() + " cannot be read");
    }
    // The last piece of the path, whatever it holds: the client quotes and escapes it.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return form.addFile(name, file.readAll());
}

FormMap SaveCategoryParam::toMap() const {
    FormMap form;
    Json& map = form.map;
    if (categoryId) map["category_id"] = *categoryId;
    map["category_name"] = categoryName.toStdString();
    map["status"] = status.value_or(false);
    map["allow_online_sale"] = allowOnlineSale.value_or(false);
    map["allow_retail_flg"] = allowRetailFlg.value_or(false);
    map["parent_id"] = parentId ? Json(*parentId) : Json();
    map["category_group"] = std::int64_t(enumId(categoryGroup));
    map["category_desc"] = categoryDesc ? Json(categoryDesc->toStdString()) : Json();
    map["is_image_change"] = isImageChange.value_or(false);
    map["shop_id"] = shopId ? Json(*shopId)
                            : RequestPayloadExtensions::withGeneralParams(Json::object())["shop_id"];
    static constexpr std::array<PlaceEnum, 6> kPlaces = {
        PlaceEnum::printer1, PlaceEnum::printer2, PlaceEnum::printer3,
        PlaceEnum::printer4, PlaceEnum::printer5, PlaceEnum::printer6};
    for (std::size_t i = 0; i < kPlaces.size(); ++i) {
        const auto it = places.find(kPlaces[i]);
        map["place" + std::to_string(i + 1)] = it != places.end() && it->second;
    }
    if (thumbnailPath) {
        map["category_thumbnail"] = addPickedFile(form, *thumbnailPath);
        map["category_thumbnail_x"] = 0;
        map["category_thumbnail_y"] = 0;
        map["category_thumbnail_w"] = thumbnailWidth ? Json(*thumbnailWidth) : Json();
        map["category_thumbnail_h"] = thumbnailHeight ? Json(*thumbnailHeight) : Json();
    }
    return form;
}

Json ReorderCategoryParam::toMap() const {
    Json map = Json::object();
    map["product_category_id"] = productCategoryId;
    map["next_index"] = nextIndex;
    const Json base = BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

namespace {

RestApiClient& catalogueWriteClient(const CatalogueListRemoteImpl::ClientSource& source) {
    return source ? source() : RestApiClient::instance();
}

QCoro::Task<ApiResponse> catalogueWritePost(RestApiClient& client, QString path, RequestBody body) {
    InvokeArgs args;
    args.requestBody = std::move(body);
    co_return co_await client.invoke(std::move(path), RequestType::post, std::move(args));
}

FormData catalogueWriteCategoryForm(FormMap form) {
    form.map = RequestPayloadExtensions::withGeneralBody(form.map, false);
    return encodeForm(form, FormListStyle::emptyBrackets);
}

std::optional<Json> catalogueWriteObject(const Json& data) {
    std::optional<Json> object = ParseUtils::getMap(data);
    if (object && object->is_object()) return object;
    return std::nullopt;
}

}  // namespace

QCoro::Task<ApiResponse> CatalogueListRemoteImpl::newUnit(Json map) {
    return catalogueWritePost(catalogueWriteClient(client_), QStringLiteral("/api/newUnit"),
                              RequestBody(RequestPayloadExtensions::withGeneralBody(map)));
}

QCoro::Task<ApiResponse> CatalogueListRemoteImpl::newCategory(FormMap form) {
    return catalogueWritePost(catalogueWriteClient(client_), QStringLiteral("/api/newCategory"),
                              RequestBody(catalogueWriteCategoryForm(std::move(form))));
}

QCoro::Task<ApiResponse> CatalogueListRemoteImpl::updateCategory(FormMap form) {
    return catalogueWritePost(catalogueWriteClient(client_), QStringLiteral("/api/updateCategory"),
                              RequestBody(catalogueWriteCategoryForm(std::move(form))));
}

QCoro::Task<ApiResponse> CatalogueListRemoteImpl::deleteCategory(Json map) {
    return catalogueWritePost(catalogueWriteClient(client_), QStringLiteral("/api/deleteCategory"),
                              RequestBody(RequestPayloadExtensions::withGeneralBody(map)));
}

QCoro::Task<ApiResponse> CatalogueListRemoteImpl::reorderCategory(Json map) {
    return catalogueWritePost(catalogueWriteClient(client_),
                              QStringLiteral("/api/product-categories/order-index"),
                              RequestBody(std::move(map)));
}

void CatalogueListLocalImpl::storeUnits(std::vector<Unit>& units) {
    database_->box<Unit>().putMany(units);
}

void CatalogueListLocalImpl::storeCategories(std::vector<Category>& categories) {
    database_->box<Category>().putMany(categories);
}

void CatalogueListLocalImpl::removeCategory(std::int64_t categoryId) {
    database_->box<Category>().query(P<&Category::categoryId>.equals(categoryId)).remove();
}

void CatalogueListLocalImpl::updateCategoryIndexes(
    const QHash<std::int64_t, std::int64_t>& indexes) {
    if (indexes.isEmpty()) return;
    const QList<std::int64_t> keys = indexes.keys();
    std::vector<std::int64_t> ids(keys.begin(), keys.end());
    store::Box<Category>& box = database_->box<Category>();
    std::vector<Category> categories = box.query(P<&Category::categoryId>.oneOf(ids)).find();
    for (Category& category : categories) category.orderIndexCategory = indexes.value(*category.categoryId);
    box.putMany(categories);
}

QCoro::Task<std::optional<Json>> CatalogueListRepositoryImpl::newUnit(Json map) {
    const ApiResponse response = co_await remote_->newUnit(std::move(map));
    co_return catalogueWriteObject(response.data);
}

QCoro::Task<std::optional<Json>> CatalogueListRepositoryImpl::createCategory(FormMap form) {
    const ApiResponse response = co_await remote_->newCategory(std::move(form));
    co_return catalogueWriteObject(response.data);
}

QCoro::Task<std::optional<Json>> CatalogueListRepositoryImpl::updateCategory(FormMap form) {
    const ApiResponse response = co_await remote_->updateCategory(std::move(form));
    co_return catalogueWriteObject(response.data);
}

QCoro::Task<void> CatalogueListRepositoryImpl::deleteCategory(Json map) {
    co_await remote_->deleteCategory(std::move(map));
}

QCoro::Task<QList<OrderIndexResponse>> CatalogueListRepositoryImpl::reorderCategory(Json map) {
    const ApiResponse response = co_await remote_->reorderCategory(std::move(map));
    co_return ParseUtils::getList(response.data, [](const Json& entry) {
        return OrderIndexResponse::fromJson(entry, QStringLiteral("category"));
    }).value_or(QList<OrderIndexResponse>{});
}

QCoro::Task<std::optional<PagedList<Json>>> CatalogueListRepositoryImpl::getListCategoryTax(
    Json map) {
    const ApiResponse response = co_await remote_->getListCategory(std::move(map));
    if (!response.data.is_object()) co_return std::nullopt;
    co_return PagedList<Json>::fromJson(response.data, [](const Json& item) { return item; });
}
