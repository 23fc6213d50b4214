#include "data/entities/shop/shift_inventory_dto.h"

#include "../order/bounded_json.h"
#include "common/utils/parse_utils.h"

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
}  // namespace

ShiftInventoryDto ShiftInventoryDto::fromShopOption(const Json& map) {
    ShiftInventoryDto dto;
    dto.id = ParseUtils::getInt(shiftInventoryValue(map, "id"));
    dto.prestock = ParseUtils::getDouble(shiftInventoryValue(map, "prestock"));
    dto.endstock = ParseUtils::getDouble(shiftInventoryValue(map, "endstock"));
    dto.name = ParseUtils::getString(shiftInventoryValue(map, "name"));
    dto.actualStock = ParseUtils::getDouble(shiftInventoryValue(map, "actual_stock"));
    dto.unitName = ParseUtils::getString(shiftInventoryValue(map, "unit_name"));
    dto.inventoryUnitId = ParseUtils::getInt(shiftInventoryValue(map, "inventoryUnitId"));
    dto.sales = ParseUtils::getDouble(shiftInventoryValue(map, "sales"));
    return dto;
}

Json ShiftInventoryDto::toShopOption() const {
    Json out = Json::object();
    out["id"] = shiftInventoryJson(id);
    out["prestock"] = shiftInventoryJson(prestock);
    out["endstock"] = shiftInventoryJson(endstock);
    out["name"] = shiftInventoryJson(name);
    out["actual_stock"] = shiftInventoryJson(actualStock);
    out["unit_name"] = shiftInventoryJson(unitName);
    out["inventoryUnitId"] = shiftInventoryJson(inventoryUnitId);
    out["sales"] = shiftInventoryJson(sales);
    return out;
}

QString ShiftInventoryDto::encode(const QList<ShiftInventoryDto>& list) {
    Json out = Json::array();
    for (const ShiftInventoryDto& item : list) out.push_back(item.toShopOption());
    return BoundedJson::dumpText(out);
}
