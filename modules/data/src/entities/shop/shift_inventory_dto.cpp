#include "data/entities/shop/shift_inventory_dto.h"

#include "../order/bounded_json.h"
#include "common/utils/parse_utils.h"
#include "network/models/shift_info_response.h"

namespace {

const Json& shiftInventoryValue(const Json& map, const char* key) {
    static const Json kNull;
    if (!map.is_object()) return kNull;
    const auto it = map.find(key);
    return it == map.end() ? kNull : *it;
}

template <class T>
Json shiftInventoryJson(const std::optional<T>& value) {
    if (!value) return Json();
    if constexpr (std::is_same_v<T, QString>) {
        return Json(BoundedJson::toStd(*value));
    } else {
        return Json(*value);
    }
}

// The three keys in which the two forms differ.
struct ShiftInventoryKeys {
    const char* productId;
    const char* productName;
    const char* unitId;
};
constexpr ShiftInventoryKeys kShiftInventoryRecordKeys{"product_id", "product_name", "unit_id"};
constexpr ShiftInventoryKeys kShiftInventoryOptionKeys{"id", "name", "inventoryUnitId"};

ShiftInventoryDto shiftInventoryRead(const Json& map, const ShiftInventoryKeys& keys) {
    ShiftInventoryDto dto;
    dto.productId = ParseUtils::getInt(shiftInventoryValue(map, keys.productId));
    dto.prestock = ParseUtils::getDouble(shiftInventoryValue(map, "prestock"));
    dto.endstock = ParseUtils::getDouble(shiftInventoryValue(map, "endstock"));
    dto.productName = ParseUtils::getString(shiftInventoryValue(map, keys.productName));
    dto.actualStock = ParseUtils::getDouble(shiftInventoryValue(map, "actual_stock"));
    dto.unitName = ParseUtils::getString(shiftInventoryValue(map, "unit_name"));
    dto.inventoryUnitId = ParseUtils::getInt(shiftInventoryValue(map, keys.unitId));
    dto.sales = ParseUtils::getDouble(shiftInventoryValue(map, "sales"));
    return dto;
}

Json shiftInventoryWrite(const ShiftInventoryDto& dto, const ShiftInventoryKeys& keys) {
    Json out = Json::object();
    out[keys.productId] = shiftInventoryJson(dto.productId);
    out["prestock"] = shiftInventoryJson(dto.prestock);
    out["endstock"] = shiftInventoryJson(dto.endstock);
    out[keys.productName] = shiftInventoryJson(dto.productName);
    out["actual_stock"] = shiftInventoryJson(dto.actualStock);
    out["unit_name"] = shiftInventoryJson(dto.unitName);
    out[keys.unitId] = shiftInventoryJson(dto.inventoryUnitId);
    out["sales"] = shiftInventoryJson(dto.sales);
    return out;
}

}  // namespace

ShiftInventoryDto ShiftInventoryDto::fromJson(const Json& map) {
    return shiftInventoryRead(map, kShiftInventoryRecordKeys);
}

ShiftInventoryDto ShiftInventoryDto::fromResponse(const ShiftInventoryResponse& response) {
    ShiftInventoryDto dto;
    dto.productId = response.productId;
    dto.productName = response.productName;
    dto.prestock = response.prestock;
    dto.endstock = response.endstock;
    dto.actualStock = response.actualStock;
    dto.unitName = response.unitName;
    dto.inventoryUnitId = response.unitId;
    dto.sales = response.quantity;
    return dto;
}

ShiftInventoryDto ShiftInventoryDto::fromShopOption(const Json& map) {
    return shiftInventoryRead(map, kShiftInventoryOptionKeys);
}

ShiftInventoryDto ShiftInventoryDto::fromInventoryByProducts(const Json& map) {
    ShiftInventoryDto dto;
    dto.productId = ParseUtils::getInt(shiftInventoryValue(map, "product_id"));
    dto.prestock = ParseUtils::getDouble(shiftInventoryValue(map, "total_balance"));
    dto.productName = ParseUtils::getString(shiftInventoryValue(map, "product_name"));
    return dto;
}

ShiftInventoryDto ShiftInventoryDto::fake() {
    ShiftInventoryDto dto;
    dto.productId = 0;
    dto.inventoryUnitId = 0;
    dto.prestock = 0.0;
    dto.endstock = 0.0;
    dto.actualStock = 0.0;
    dto.sales = 0.0;
    dto.productName = QStringLiteral("Tên sản phẩm đầy đủ");
    dto.unitName = QStringLiteral("Đơn vị tính sản phẩm đầy đủ");
    return dto;
}

Json ShiftInventoryDto::toJson() const {
    return shiftInventoryWrite(*this, kShiftInventoryRecordKeys);
}

Json ShiftInventoryDto::toShopOptionJson() const {
    return shiftInventoryWrite(*this, kShiftInventoryOptionKeys);
}

QString ShiftInventoryDto::encode(const QList<ShiftInventoryDto>& list) {
    Json out = Json::array();
    for (const ShiftInventoryDto& item : list) out.push_back(item.toShopOptionJson());
    return BoundedJson::dumpText(out);
}

QString ShiftInventoryDto::encodeRecords(const QList<ShiftInventoryDto>& list) {
    Json out = Json::array();
    for (const ShiftInventoryDto& item : list) out.push_back(item.toJson());
    return BoundedJson::dumpText(out);
}
