#include "data/catalogue/product_read_params.h"

#include "data/catalogue/product_write_params.h"

#include "common/utils/parse_utils.h"
#include "data/entities/catalogue/product.h"

#include <QStringList>

namespace {

Json productReadPresent(const Json& map) {
    Json sent = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!it.value().is_null()) sent[it.key()] = it.value();
    }
    return sent;
}

template <class T>
Json productReadOptional(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

Json productReadText(const std::optional<QString>& value) {
    return value ? Json(value->toStdString()) : Json();
}

}  // namespace

Json GetProductsParam::toMap() const {
    Json map = Json::object();
    map["product_category_id"] = productReadOptional(productCategoryId);
    map["product_name"] = productReadText(productName);
    // Without a list nothing is sent: the text "null" would read as an id list to the server.
    if (excludedProducts) {
        QStringList ids;
        for (std::int64_t id : *excludedProducts) ids.push_back(QString::number(id));
        map["excluded_products"] = ("[" + ids.join(QStringLiteral(", ")) + "]").toStdString();
    } else {
        map["excluded_products"] = Json();
    }
    map["inventory_management_flg"] = productReadOptional(inventoryManagementFlg);
    if (productType) {
        QStringList types;
        for (std::int64_t type : *productType) types.push_back(QString::number(type));
        map["product_type"] = types.join(QLatin1Char(',')).toStdString();
    } else {
        map["product_type"] = Json();
    }
    map["facility_id"] = productReadOptional(facilityId);
    map["warehousing_flg"] = productReadOptional(warehousingFlg);
    map["isCheckWarehouse"] = productReadOptional(isCheckWarehouse);
    map["isCheckInventorySheets"] = isCheckInventorySheets.value_or(Json());
    map["check_stock_available"] = productReadOptional(checkStockAvailable);
    map["ingredient_flg"] = productReadOptional(ingredientFlg);
    map["has_product_barcode"] = hasProductBarcode.value_or(Json());
    map["sort_by_index"] = sortByIndex.value_or(Json());
    map["page"] = productReadOptional(page);
    map["limit"] = productReadOptional(limit);
    map["reseller_flg"] = resellerFlg.value_or(Json());
    map["available"] = productReadOptional(available);
    map["setting_tax_option"] = productReadText(settingTaxOption);
    return productReadPresent(withBaseParamKeys(std::move(map), *this));
}

Json ProductDetailParams::toMap() const {
    Json map = Json::object();
    map["product_id"] = productId;
    map["get_topping"] = 1;
    return withBaseParamKeys(std::move(map), *this);
}

Json GiftExchangeParam::toMap() const {
    Json map = Json::object();
    map["exchange_id"] = productReadOptional(exchangeId);
    map["get_category_list"] = productReadOptional(getCategoryList);
    if (!getCategoryList) {
        map["page"] = page;
        map["limit"] = limit;
    }
    map["category_id"] = productReadOptional(categoryId);
    map["source"] = "app";
    return productReadPresent(withBaseParamKeys(std::move(map), *this));
}

namespace {

const Json& giftExchangeField(const Json& map, const char* key) {
    static const Json none;
    if (!map.is_object()) return none;
    const auto it = map.find(key);
    return it == map.end() ? none : *it;
}

}  // namespace

GiftExchangeDto GiftExchangeDto::fromJson(const Json& map) {
    GiftExchangeDto dto;
    dto.id = ParseUtils::getInt(giftExchangeField(map, "id"));
    dto.name = ParseUtils::getString(giftExchangeField(map, "name"));
    dto.startDate = ParseUtils::getString(giftExchangeField(map, "start_date"));
    dto.endDate = ParseUtils::getString(giftExchangeField(map, "end_date"));
    const auto ranks = ParseUtils::getPrimitiveList<std::int64_t>(giftExchangeField(map, "rank_applies"));
    if (ranks) dto.rankApplies.assign(ranks->begin(), ranks->end());
    return dto;
}

Product productFromGiftExchange(const Json& map) {
    const auto i = [&map](const char* key) { return ParseUtils::getInt(giftExchangeField(map, key)); };
    const auto s = [&map](const char* key) { return ParseUtils::getString(giftExchangeField(map, key)); };
    Product p = Product::create();
    p.exChangeGiftId = i("exchange_gift_id");
    p.point = ParseUtils::getDouble(giftExchangeField(map, "point"));
    p.productId = i("product_id");
    p.productName = s("product_name");
    p.unitId = i("unit_id");
    p.unitName = s("unit_name");
    p.productCategoryId = i("product_category_id");
    p.productCategoryName = s("category_name");
    p.productMasterId = i("product_master_id");
    p.place1 = i("place1");
    p.place2 = i("place2");
    p.place3 = i("place3");
    p.place4 = i("place4");
    p.place5 = i("place5");
    p.place6 = i("place6");
    // The gift form names it without the "_items" of the catalogue form.
    p.automaticallyCreateInventory = i("automatically_create_inventory");
    p.inventoryManagementFlg = i("inventory_management_flg");
    p.inventoryTrackingType = s("inventory_tracking_type");
    p.productMaterial = s("product_material");
    p.productType = i("product_type");
    return p;
}
