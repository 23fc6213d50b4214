#include "data/entities/catalogue/unit_product.h"

#include "catalogue_fields.h"
#include "data/store/box.h"

namespace {

QString unitProductKey(const UnitProduct& unit) {
    return UnitProduct::makeCompositeKey(unit);
}

const entity_table::Table<UnitProduct>& unitProductTable() {
    using store::PropertyFlags::kObjectId;
    using store::PropertyFlags::kStringKey;
    using U = UnitProduct;
    static const entity_table::Table<U> table(
        "UnitProduct",
        {
            TABLE_FIELD(U, id, nullptr).store(1, 4796342435356987048ULL, kObjectId),
            TABLE_FIELD(U, unitId, nullptr).store(2, 6471248964040437112ULL),
            TABLE_FIELD(U, unitName, nullptr).store(3, 1075956257005661855ULL),
            TABLE_FIELD(U, unitExchange, nullptr).store(4, 3500904852491990443ULL),
            TABLE_FIELD(U, productId, nullptr).store(5, 2670794318421429758ULL),
            TABLE_FIELD(U, productBarcode, nullptr).store(6, 2072366710227397354ULL),
            TABLE_FIELD(U, isPrimary, nullptr).store(7, 5245232100685958957ULL),
            TABLE_FIELD(U, price, nullptr).store(8, 923998386263234020ULL),
            TABLE_FIELD(U, laravelThroughKey, nullptr).store(9, 7143020124228606867ULL),
            TABLE_FIELD(U, sellFlg, nullptr).store(10, 6353237710894970222ULL),
            TABLE_FIELD(U, oldPrice, nullptr).store(11, 2794520668665768020ULL),
            TABLE_FIELD(U, defaultInventoryManagementFlg, nullptr)
                .store(12, 5847743824982041456ULL),
            catalogue_fields::keyRow<&U::compositeKey, &unitProductKey>(
                "compositeKey", 13, 5450986852337094724ULL, kStringKey),
        });
    return table;
}

UnitProduct unitShortForm(const Json& map) {
    UnitProduct unit(ParseUtils::getInt(catalogue_fields::valueAt(map, "unit_id")), std::nullopt);
    unit.unitName = ParseUtils::getString(catalogue_fields::valueAt(map, "unit_name"));
    unit.unitExchange = ParseUtils::getDouble(catalogue_fields::valueAt(map, "unit_exchange"));
    unit.isPrimary = ParseUtils::getInt(catalogue_fields::valueAt(map, "is_primary"));
    unit.sellFlg = ParseUtils::getInt(catalogue_fields::valueAt(map, "sell_flg"));
    unit.productBarcode = ParseUtils::getString(catalogue_fields::valueAt(map, "product_barcode"));
    return unit;
}

}  // namespace

UnitProduct::UnitProduct(std::optional<std::int64_t> unit, std::optional<std::int64_t> product)
    : unitId(unit), productId(product) {
    rekey();
}

QString UnitProduct::makeCompositeKey(const UnitProduct& unit) {
    return catalogue_fields::keyPart(unit.unitId) + QLatin1Char('-') +
           catalogue_fields::keyPart(unit.productId);
}

Json UnitProduct::toJson(std::optional<std::int64_t> shopId,
                         std::optional<std::int64_t> productMasterId) const {
    Json out = Json::object();
    if (serverId) out["id"] = *serverId;
    if (shopId) out["shop_id"] = *shopId;
    if (productMasterId) out["product_master_id"] = *productMasterId;
    out["unit_id"] = catalogue_fields::optionalJson(unitId);
    out["unit_name"] = catalogue_fields::optionalJson(unitName);
    out["unit_exchange"] = catalogue_fields::optionalJson(unitExchange);
    out["price"] = catalogue_fields::optionalJson(std::optional<double>(price.value_or(0.0)));
    out["cost_price"] =
        catalogue_fields::optionalJson(std::optional<double>(costPrice.value_or(0.0)));
    out["alert_flg"] = alertFlg.value_or(0);
    out["is_primary"] = catalogue_fields::optionalJson(isPrimary);
    out["sell_flg"] = sellFlg == 1;
    if (regDate) out["regdate"] = catalogue_fields::optionalJson(regDate);
    if (lastPrice) out["last_price"] = catalogue_fields::optionalJson(lastPrice);
    out["last_input_price"] =
        catalogue_fields::optionalJson(std::optional<double>(lastInputPrice.value_or(0.0)));
    out["old_price"] =
        catalogue_fields::optionalJson(std::optional<double>(oldPrice.value_or(0.0)));
    if (lastPriceDate) out["last_pricedate"] = catalogue_fields::optionalJson(lastPriceDate);
    out["product_barcode"] = catalogue_fields::optionalJson(productBarcode);
    if (productId) out["product_id"] = *productId;
    if (available) out["available"] = *available;
    out["default_inventory_management_flg"] = defaultInventoryManagementFlg == 1;
    out["product_material"] = entity_table::textJson(
        BoundedJson::dumpText(ProductMaterialDto::listToJson(productMaterials)));
    return out;
}

UnitProduct UnitProduct::copyWith(std::optional<double> newPrice, std::optional<double> newOldPrice,
                                  std::optional<double> newCostPrice,
                                  std::optional<QString> newBarcode) const {
    UnitProduct copy = *this;
    copy.id.reset();
    if (newPrice) copy.price = newPrice;
    if (newOldPrice) copy.oldPrice = newOldPrice;
    if (newCostPrice) copy.costPrice = newCostPrice;
    if (newBarcode) copy.productBarcode = std::move(newBarcode);
    copy.rekey();
    return copy;
}

UnitProduct UnitProduct::fromUnitProductResponse(const Json& map) {
    return unitShortForm(map);
}

UnitProduct UnitProduct::fromProductMasterUnitResponse(const Json& map) {
    UnitProduct unit(ParseUtils::getInt(catalogue_fields::valueAt(map, "unit_id")),
                     ParseUtils::getInt(catalogue_fields::valueAt(map, "product_id")));
    unit.serverId = ParseUtils::getInt(catalogue_fields::valueAt(map, "id"));
    unit.unitName = ParseUtils::getString(catalogue_fields::valueAt(map, "unit_name"));
    unit.unitExchange = ParseUtils::getDouble(catalogue_fields::valueAt(map, "unit_exchange"));
    unit.price = ParseUtils::getDouble(catalogue_fields::valueAt(map, "price"));
    unit.costPrice = ParseUtils::getDouble(catalogue_fields::valueAt(map, "cost_price"));
    unit.alertFlg = ParseUtils::getInt(catalogue_fields::valueAt(map, "alert_flg"));
    unit.isPrimary = ParseUtils::getInt(catalogue_fields::valueAt(map, "is_primary"));
    unit.sellFlg = ParseUtils::getInt(catalogue_fields::valueAt(map, "sell_flg"));
    unit.defaultInventoryManagementFlg =
        ParseUtils::getBool(catalogue_fields::valueAt(map, "default_inventory_management_flg"))
                .value_or(false)
            ? 1
            : 0;
    unit.regDate = ParseUtils::getString(catalogue_fields::valueAt(map, "regdate"));
    unit.lastPrice = ParseUtils::getDouble(catalogue_fields::valueAt(map, "last_price"));
    unit.lastPriceDate = ParseUtils::getString(catalogue_fields::valueAt(map, "last_pricedate"));
    unit.lastInputPrice = ParseUtils::getDouble(catalogue_fields::valueAt(map, "last_input_price"));
    unit.productBarcode = ParseUtils::getString(catalogue_fields::valueAt(map, "product_barcode"));
    unit.oldPrice = ParseUtils::getDouble(catalogue_fields::valueAt(map, "old_price"));
    unit.available = ParseUtils::getInt(catalogue_fields::valueAt(map, "available"));
    unit.productMaterials = ProductMaterialDto::fromJsonString(
        ParseUtils::getString(catalogue_fields::valueAt(map, "product_material")));
    return unit;
}

UnitProduct UnitProduct::fromProductWarehouseUnitResponse(const Json& map) {
    UnitProduct unit = unitShortForm(map);
    unit.defaultInventoryManagementFlg =
        ParseUtils::getInt(catalogue_fields::valueAt(map, "default_inventory_management_flg"));
    for (const Json& item :
         catalogue_fields::listMaps(catalogue_fields::valueAt(map, "commission_details"))) {
        unit.commissions.push_back(ProductCommissionDto::fromResponse(item));
    }
    return unit;
}

bool operator==(const UnitProduct& a, const UnitProduct& b) {
    return unitProductTable().equal(a, b);
}

const store::EntityDef<UnitProduct>& UnitProduct::storeEntity() {
    static const store::EntityDef<UnitProduct> def{
        "UnitProduct", 44, unitProductTable().storeFields(), {}};
    return def;
}
