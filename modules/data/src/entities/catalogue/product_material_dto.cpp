#include "data/entities/catalogue/product_material_dto.h"

#include "catalogue_fields.h"

namespace {

QString materialText(const Json& map, const char* key) {
    return ParseUtils::getString(catalogue_fields::valueAt(map, key)).value_or(QString());
}

}  // namespace

UnitMaterialDto UnitMaterialDto::fromJson(const Json& map) {
    UnitMaterialDto unit;
    unit.id = ParseUtils::getInt(catalogue_fields::valueAt(map, "id")).value_or(0);
    unit.name = materialText(map, "name");
    unit.exchange = ParseUtils::getDouble(catalogue_fields::valueAt(map, "exchange")).value_or(0);
    return unit;
}

Json UnitMaterialDto::toJson() const {
    Json out = Json::object();
    out["id"] = id;
    out["name"] = entity_table::textJson(name);
    out["exchange"] = entity_table::finiteOrZero(exchange);
    return out;
}

std::vector<ProductMaterialDto> ProductMaterialDto::fromJsonString(
    const std::optional<QString>& text) {
    std::vector<ProductMaterialDto> materials;
    const std::optional<Json> decoded = catalogue_fields::decodeStored(text);
    if (!decoded) return materials;
    for (const Json& map : ParseUtils::getListMap(*decoded).value_or(QList<Json>{})) {
        materials.push_back(fromJson(map));
    }
    return materials;
}

ProductMaterialDto ProductMaterialDto::fromJson(const Json& map) {
    ProductMaterialDto m;
    m.productMasterId =
        ParseUtils::getInt(catalogue_fields::valueAt(map, "product_master_id")).value_or(0);
    m.productId = ParseUtils::getInt(catalogue_fields::valueAt(map, "product_id")).value_or(0);
    m.productCode = materialText(map, "product_code");
    m.productName = materialText(map, "product_name");
    m.productType = enumFromId<ProductTypeEnum>(
                        ParseUtils::getInt(catalogue_fields::valueAt(map, "product_type")))
                        .value_or(ProductTypeEnum::product);
    m.quantity = ParseUtils::getDouble(catalogue_fields::valueAt(map, "quantity")).value_or(0);
    m.unitId = ParseUtils::getInt(catalogue_fields::valueAt(map, "unit_id")).value_or(0);
    m.unitName = materialText(map, "unit_name");
    m.exchange = ParseUtils::getDouble(catalogue_fields::valueAt(map, "exchange")).value_or(1);
    m.originalLastInputPrice =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "original_last_input_price"));
    m.lastInputPrice = ParseUtils::getDouble(catalogue_fields::valueAt(map, "last_input_price"));
    m.totalLastInputPrice =
        ParseUtils::getDouble(catalogue_fields::valueAt(map, "total_last_input_price"));
    m.quantitySuggestion =
        ParseUtils::getString(catalogue_fields::valueAt(map, "quantity_suggestion"));
    for (const Json& unit : catalogue_fields::listMaps(catalogue_fields::valueAt(map, "units"))) {
        m.units.push_back(UnitMaterialDto::fromJson(unit));
    }
    return m;
}

Json ProductMaterialDto::toJson() const {
    Json out = Json::object();
    out["product_master_id"] = productMasterId;
    out["product_id"] = productId;
    out["product_code"] = entity_table::textJson(productCode);
    out["product_name"] = entity_table::textJson(productName);
    out["product_type"] = productTypeId(productType);
    out["quantity"] = entity_table::finiteOrZero(quantity);
    out["unit_id"] = unitId;
    out["unit_name"] = entity_table::textJson(unitName);
    out["exchange"] = entity_table::finiteOrZero(exchange);
    out["original_last_input_price"] = catalogue_fields::optionalJson(originalLastInputPrice);
    out["last_input_price"] = catalogue_fields::optionalJson(lastInputPrice);
    out["total_last_input_price"] = catalogue_fields::optionalJson(totalLastInputPrice);
    out["quantity_suggestion"] = catalogue_fields::optionalJson(quantitySuggestion);
    Json list = Json::array();
    for (const UnitMaterialDto& unit : units) list.push_back(unit.toJson());
    out["units"] = std::move(list);
    return out;
}

Json ProductMaterialDto::listToJson(const std::vector<ProductMaterialDto>& materials) {
    Json list = Json::array();
    for (const ProductMaterialDto& material : materials) list.push_back(material.toJson());
    return list;
}

ProductMaterialDto ProductMaterialDto::copyWith(std::optional<double> newExchange,
                                                std::optional<double> newOriginalLastInputPrice,
                                                std::optional<double> newQuantity,
                                                std::optional<std::int64_t> newUnitId,
                                                std::optional<QString> newUnitName) const {
    ProductMaterialDto copy = *this;
    if (newExchange) copy.exchange = *newExchange;
    if (newOriginalLastInputPrice) copy.originalLastInputPrice = newOriginalLastInputPrice;
    if (newQuantity) copy.quantity = *newQuantity;
    if (newUnitId) copy.unitId = *newUnitId;
    if (newUnitName) copy.unitName = std::move(*newUnitName);
    return copy;
}
