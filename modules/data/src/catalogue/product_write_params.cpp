#include "data/catalogue/product_write_params.h"

#include "data/entities/catalogue/product.h"

Json withBaseParamKeys(Json map, const BaseParam& param) {
    const Json base = param.BaseParam::toMap();
    for (auto it = base.begin(); it != base.end(); ++it) map[it.key()] = it.value();
    return map;
}

Json OnOffProductParam::toMap() const {
    Json map = Json::object();
    map["product_master_id"] = productMasterId;
    map["product_name"] = productName.toStdString();
    map["product_category_id"] = productCategoryId;
    map["reseller_flg"] = resellerFlg;
    map["allow_online_sale"] = allowOnlineSale;
    map["available"] = available;
    map["skip_product_code"] = skipProductCode;
    return map;
}

UpdateProductMasterBranchOnlineSaleParam::UpdateProductMasterBranchOnlineSaleParam(
    std::int64_t productMasterId, const Product* firstProduct, bool allowOnlineSale)
    : productMasterId(productMasterId),
      allowOnlineSale(allowOnlineSale),
      extraTopping(firstProduct && firstProduct->extraToppingFlg == 1),
      inventoryNorm(firstProduct ? firstProduct->inventoryNorm : std::nullopt) {
    if (firstProduct) {
        places = {firstProduct->place1, firstProduct->place2, firstProduct->place3,
                  firstProduct->place4, firstProduct->place5, firstProduct->place6};
    }
}

Json UpdateProductMasterBranchOnlineSaleParam::toMap() const {
    Json map = Json::object();
    for (std::size_t i = 0; i < 6; ++i) {
        map["place" + std::to_string(i + 1)] = i < places.size() ? places[i].value_or(0) : 0;
    }
    map["allow_online_sale"] = allowOnlineSale;
    map["extra_topping_flg"] = extraTopping;
    map["inventory_norm"] = inventoryNorm.value_or(0.0);
    return withBaseParamKeys(std::move(map), *this);
}

Json UpdateMainBranchProductParam::toMap() const {
    Json map = Json::object();
    map["allow_online_sale"] = allowOnlineSale ? 1 : 0;
    map["extra_topping_flg"] = extraToppingFlg ? 1 : 0;
    for (std::size_t i = 0; i < 6; ++i) {
        map["place" + std::to_string(i + 1)] = i < places.size() ? Json(places[i]) : Json();
    }
    map["available"] = available ? 1 : 0;
    return withBaseParamKeys(std::move(map), *this);
}

namespace {

Json mainBranchPriceMap(const char* key, double value, const std::optional<std::int64_t>& shopId,
                        const BaseParam& param) {
    Json entry = Json::object();
    entry[key] = value;
    entry["shop_id"] = shopId ? Json(*shopId) : Json();
    Json map = Json::object();
    map["data"] = Json::array({std::move(entry)});
    return withBaseParamKeys(std::move(map), param);
}

}  // namespace

Json UpdateMainBranchProductParam::getMapCostPrice() const {
    return mainBranchPriceMap("cost_price", costPrice, shopId, *this);
}

Json UpdateMainBranchProductParam::getMapLastInputPrice() const {
    return mainBranchPriceMap("last_input_price", lastInputPrice, shopId, *this);
}

Json ReorderProductParam::toMap() const {
    Json map = Json::object();
    map["product_id"] = productId;
    map["next_index"] = nextIndex;
    return withBaseParamKeys(std::move(map), *this);
}
