#include "data/catalogue/save_product_param.h"

#include "common/enums/enum_table.h"
#include "common/utils/parse_utils.h"
#include "data/catalogue/category_write_params.h"
#include "data/request_payload_extensions.h"

namespace {

Json saveProductText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}

Json saveProductTextOrNullWhenEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? Json(text->toStdString()) : Json();
}

template <class T>
Json saveProductOptional(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

}  // namespace

Json ProductThumbnailParam::toMap(FormMap& form) const {
    Json map = Json::object();
    map["thumbnail_image"] = filePath ? addPickedFile(form, *filePath) : Json("null");
    for (const char* key : {"thumbnail_image_x", "thumbnail_image_y", "thumbnail_image_w",
                            "thumbnail_image_h", "thumbnail_image_resize_to_width",
                            "thumbnail_image_resize_to_height"}) {
        map[key] = "null";
    }
    map["is_image_change"] = isImageChange ? 1 : 0;
    return map;
}

Json ProductTranslationDto::toJson() const {
    Json map = Json::object();
    map["langcode"] = langcode.toStdString();
    map["text"] = text.toStdString();
    map["description_text"] = descriptionText.toStdString();
    return map;
}

std::vector<ProductTranslationDto> ProductTranslationDto::fromJsonString(
    const std::optional<QString>& text) {
    std::vector<ProductTranslationDto> out;
    if (!text || text->isEmpty()) return out;
    const std::optional<QList<Json>> entries = ParseUtils::getListMap(Json(text->toStdString()));
    if (!entries) return out;
    const auto textOf = [](const Json& entry, const char* key) {
        const auto it = entry.find(key);
        return it == entry.end() ? QString() : ParseUtils::getString(*it).value_or(QString());
    };
    for (const Json& entry : *entries) {
        const QString code = textOf(entry, "langcode");
        if (code.trimmed().isEmpty()) continue;
        out.push_back({code, textOf(entry, "text"), textOf(entry, "description_text")});
    }
    return out;
}

void SaveProductParam::applyMaterials() {
    if (!materials || materials->empty()) return;
    for (std::size_t i = 0; i < units.size() && i < materials->size(); ++i) {
        units[i].productMaterials = (*materials)[i];
    }
}

Json SaveProductParam::mapCommon() const {
    Json map = Json::object();
    map["id"] = saveProductOptional(productMasterId);
    map["product_master_id"] = saveProductOptional(productMasterId);
    map["product_name"] = productName.toStdString();
    map["product_code"] = saveProductTextOrNullWhenEmpty(productCode);
    map["product_barcode"] = saveProductText(productBarcode);
    map["rack_info"] = Json();
    map["info2"] = saveProductText(info2);
    map["info6"] = saveProductText(info6);
    map["description"] = saveProductText(description);
    map["short_name"] = saveProductTextOrNullWhenEmpty(shortName);
    map["available"] = available;
    map["product_category_id"] = productCategoryId;
    map["product_tax"] = productTax.value_or(0.0);
    map["primary_unit_id"] = units.empty() ? Json() : saveProductOptional(units.front().unitId);
    map["primary_unit_name"] = units.empty() ? Json() : saveProductText(units.front().unitName);
    map["product_unit_type"] = std::int64_t(enumId(unitType));
    map["product_price"] = productPrice;
    map["allow_online_sale"] = allowOnlineSale;
    map["reseller_flg"] = resellerFlg;
    map["product_type"] = std::int64_t(productTypeId(productType));
    const std::vector<ProductMaterialDto> firstMaterials =
        materials && !materials->empty() ? materials->front() : std::vector<ProductMaterialDto>{};
    map["product_material"] = ProductMaterialDto::listToJson(firstMaterials).dump();
    map["batch_flg"] = 0;
    map["supplier_id"] = saveProductOptional(supplierId);
    map["supplier_name"] = saveProductText(supplierName);
    map["last_input_price"] = lastInputPrice.value_or(0.0);
    map["old_price"] = oldPrice.value_or(0.0);
    map["cost_price"] = costPrice.value_or(0.0);
    map["extend_infos"] = Json::array();
    map["alert_flg"] = alertFlg;
    map["alert_maxval"] = saveProductOptional(alertMaxval);
    map["alert_minval"] = saveProductOptional(alertMinval);
    map["product_manufacturing_flg"] = productManufacturingFlg;
    map["top_sale_reporting"] = topSaleReporting;
    map["extra_topping_flg"] = extraToppingFlg;
    map["allow_electronic_scales"] = allowElectronicScales;
    map["like_flg"] = likeFlg;
    map["allow_overselling"] = allowOverselling;
    map["price_editable_flg"] = priceEditableFlg;
    map["quantity_editable_flg"] = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        map["place" + std::to_string(i + 1)] = i < places.size() ? Json(places[i]) : Json();
    }
    map["inventory_management_flg"] = inventoryManagementFlg;
    map["inventory_norm"] = inventoryNorm.value_or(0.0);
    map["auto_calc_cost_price"] = autoCalcCostPrice;
    map["allows_enter_amount_at_purchasing"] = 0;
    map["allow_change_materials_during_production"] =
        saveProductOptional(allowChangeMaterialsDuringProduction);
    map["service_hourly_flag"] = serviceHourlyFlag.value_or(0);
    map["billing_block_time"] = billingBlockTime.value_or(0);
    map["open_price"] = saveProductOptional(openPrice);
    map["open_pricing_on_time"] = saveProductOptional(openPricingOnTime);
    if (!translations.empty()) {
        Json list = Json::array();
        for (const ProductTranslationDto& translation : translations) list.push_back(translation.toJson());
        map["product_name_translations"] = list.dump();
    }
    if (shopId) map["shop_id"] = *shopId;
    return map;
}

Json SaveProductParam::jsonUnits() const {
    // The units belong to the current shop, whatever shop the request is for.
    const Json currentShop = RequestPayloadExtensions::withGeneralParams(Json::object())["shop_id"];
    const std::optional<std::int64_t> shop =
        currentShop.is_number_integer() ? std::optional<std::int64_t>(currentShop.get<std::int64_t>())
                                        : std::nullopt;
    Json list = Json::array();
    for (const UnitProduct& unit : units) list.push_back(unit.toJson(shop, productMasterId));
    return list;
}

Json SaveProductParam::jsonPriceAdjustments() const {
    Json list = Json::array();
    if (priceAdjustments) {
        for (const PriceAdjustment& adjustment : *priceAdjustments) list.push_back(adjustment.toJson());
    }
    return list;
}

QString SaveProductParam::encodedFeatures() const {
    if (features.empty()) return QStringLiteral("[]");
    Json list = Json::array();
    for (const auto& [name, values] : features) {
        Json entry = Json::object();
        entry["name"] = name.toStdString();
        Json texts = Json::array();
        for (const QString& value : values) texts.push_back(value.toStdString());
        entry["value"] = std::move(texts);
        list.push_back(std::move(entry));
    }
    return QString::fromStdString(list.dump());
}

FormMap SaveProductParam::toMapCreate() const {
    FormMap form;
    form.map = mapCommon();
    if (images) {
        Json thumbnails = Json::array();
        for (const ProductThumbnailParam& image : *images) thumbnails.push_back(image.toMap(form));
        form.map["thumbnails"] = std::move(thumbnails);
    }
    form.map["unit_list"] = jsonUnits();
    form.map["feature"] = encodedFeatures().toStdString();
    form.map["price_adjustments"] = jsonPriceAdjustments();
    if (variants) form.map["variants"] = *variants;
    return form;
}

Json SaveProductParam::toMapUpdate() const {
    Json map = mapCommon();
    if (!variants || !variants->is_array() || variants->empty()) map["unit_list"] = jsonUnits();
    map["price_adjustments"] = jsonPriceAdjustments();
    map["feature"] = Json::array();
    map["variants"] = Json::array();
    return map;
}

std::optional<FormMap> SaveProductParam::getJsonThumbnail2() const {
    if (!images) return std::nullopt;
    FormMap form;
    if (shopId) form.map["shop_id"] = *shopId;
    for (std::size_t i = 0; i < images->size(); ++i) {
        form.map["thumbnails[" + std::to_string(i) + "]"] = (*images)[i].toMap(form);
    }
    return form;
}
