#include "data/catalogue/topping_params.h"

#include "common/utils/parse_utils.h"
#include "data/catalogue/product_write_params.h"

namespace {

// The one unit every topping, link and group carries.
Json toppingSingleUnitList(const Json& unitId) {
    Json unit = Json::object();
    unit["unit_id"] = unitId;
    unit["unit_name"] = "";
    unit["unit_exchange"] = 1;
    unit["price"] = 0;
    unit["sell_flg"] = 1;
    unit["alert_flg"] = 0;
    unit["is_primary"] = 1;
    unit["invalid"] = 0;
    return Json::array({std::move(unit)});
}

std::string toppingIdListText(const std::vector<std::int64_t>& ids) {
    Json list = Json::array();
    for (std::int64_t id : ids) list.push_back(id);
    return list.dump();
}

}  // namespace

Json SaveToppingProductParam::toMap() const {
    Json map = Json::object();
    map["product_name"] = productName.toStdString();
    map["product_code"] = productCode.toStdString();
    map["product_type"] = 6;
    map["product_price"] = 0;
    map["allow_online_sale"] = allowOnlineSale ? 1 : 0;
    map["available"] = 1;
    map["unit_list"] = toppingSingleUnitList(Json());
    return withBaseParamKeys(std::move(map), *this);
}

Json CheckExistsProductCodeParam::toMap() const {
    Json map = Json::object();
    map["product_code"] = productCode.toStdString();
    map["product_master_id"] = productMasterId ? Json(*productMasterId) : Json();
    return withBaseParamKeys(std::move(map), *this);
}

Json SaveLinkToppingParam::toMap() const {
    Json map = Json::object();
    if (productMasterId) {
        map["id"] = *productMasterId;
        map["product_master_id"] = *productMasterId;
    }
    if (productCode) map["product_code"] = productCode->toStdString();
    map["product_name"] = productName.toStdString();
    map["available"] = available ? 1 : 0;
    if (categoryIds && !categoryIds->empty()) {
        map["multiple_product_category_ids"] = toppingIdListText(*categoryIds);
    }
    if (productIds && !productIds->empty()) map["default_product_ids"] = toppingIdListText(*productIds);
    map["unit_list"] = toppingSingleUnitList(0);
    Json combo = Json::array();
    for (const ProductOptionGroup& group : groups) combo.push_back(group.toMap(shopId));
    map["combo"] = combo.dump();
    map["product_type"] = 4;
    map["reseller_flg"] = 1;
    map["topping_flg"] = 1;
    return withBaseParamKeys(std::move(map), *this);
}

Json SaveToppingGroupParam::toMap() const {
    Json group = Json::object();
    group["title"] = title.toStdString();
    group["group_local_id"] = groupLocalId.toStdString();
    group["select_type"] = selectType;
    if (maxChoose) group["max_choose"] = *maxChoose;
    group["show_option"] = showOption;
    group["available"] = available ? 1 : 0;
    group["reseller_flg"] = 1;
    group["allow_online_sale"] = 1;
    Json items = Json::array();
    for (const ProductOptionItem& item : products) {
        Json map = item.toMap();
        map["hide_component"] = toppingFlg;
        items.push_back(std::move(map));
    }
    group["products"] = std::move(items);

    Json map = Json::object();
    if (productMasterId) map["product_master_id"] = *productMasterId;
    if (productCode) map["product_code"] = productCode->toStdString();
    map["available"] = available ? 1 : 0;
    map["product_price"] = 0;
    map["product_price_online"] = 0;
    map["product_type"] = 7;
    map["reseller_flg"] = 1;
    map["topping_flg"] = toppingFlg ? 1 : 0;
    map["unit_list"] = toppingSingleUnitList(Json());
    map["combo"] = Json::array({std::move(group)}).dump();
    return withBaseParamKeys(std::move(map), *this);
}

std::optional<bool> productCodeExistsAnswer(const Json& data) {
    if (const auto flag = ParseUtils::getBool(data)) return flag;
    const std::optional<Json> object = ParseUtils::getMap(data);
    const auto member = [&object](const char* key) -> Json {
        if (!object || !object->is_object()) return Json();
        const auto it = object->find(key);
        return it == object->end() ? Json() : *it;
    };
    for (const char* key : {"exists", "is_exists", "result"}) {
        if (const auto flag = ParseUtils::getBool(member(key))) return flag;
    }
    for (const Json& value : {data, member("exists"), member("result")}) {
        if (value.is_object() || value.is_array()) continue;
        if (const auto number = ParseUtils::getInt(value)) return *number == 1;
    }
    return std::nullopt;
}
