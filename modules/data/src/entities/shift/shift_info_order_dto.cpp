#include "data/entities/shift/shift_info_order_dto.h"

#include "../catalogue/catalogue_fields.h"
#include "common/utils/parse_utils.h"

namespace {

// The value under the first key the map holds (null included), else null.
const Json& shiftExtrasValue(const Json& map, const char* key, const char* olderKey) {
    if (map.is_object() && map.contains(key)) return catalogue_fields::valueAt(map, key);
    return catalogue_fields::valueAt(map, olderKey);
}

template <class T, class F>
QList<T> shiftExtrasList(const Json& value, F&& reader) {
    return ParseUtils::getList(value, reader).value_or(QList<T>{});
}

}  // namespace

ShiftInfoOrderDto ShiftInfoOrderDto::fromJson(const Json& map) {
    using catalogue_fields::valueAt;
    ShiftInfoOrderDto dto;
    dto.noteCashbox = ParseUtils::getString(shiftExtrasValue(map, "note_cash_box", "note_cashbox"))
                          .value_or(QString());
    dto.noteOrderProduct =
        ParseUtils::getString(shiftExtrasValue(map, "order_product_note", "note_order_product"))
            .value_or(QString());
    dto.inventoryMethod = ParseUtils::getInt(valueAt(map, "inventory_method")).value_or(1);
    dto.shiftShowInventoryFlag =
        ParseUtils::getInt(valueAt(map, "shift_show_inventory_flag")).value_or(0);
    dto.fundsSetup = shiftExtrasList<FundsDto>(shiftExtrasValue(map, "fund_setup", "funds_setup"),
                                               &FundsDto::fromJson);
    dto.byUnit = shiftExtrasList<ShiftOrderProductDto>(valueAt(map, "by_unit"),
                                                       &ShiftOrderProductDto::fromJson);
    dto.byProduct = shiftExtrasList<ShiftOrderProductDto>(valueAt(map, "by_product"),
                                                          &ShiftOrderProductDto::fromJson);
    dto.byProductGroup = shiftExtrasList<ShiftOrderProductDto>(valueAt(map, "by_product_group"),
                                                               &ShiftOrderProductDto::fromJson);
    dto.shiftCompareProductFlag =
        ParseUtils::getInt(valueAt(map, "shift_compare_product_flag")).value_or(0);
    return dto;
}

ShiftInfoOrderDto ShiftInfoOrderDto::copyWith(const Changes& c) const {
    ShiftInfoOrderDto copy = *this;
    if (c.byUnit) copy.byUnit = *c.byUnit;
    if (c.byProduct) copy.byProduct = *c.byProduct;
    if (c.byProductGroup) copy.byProductGroup = *c.byProductGroup;
    if (c.shiftCompareProductFlag) copy.shiftCompareProductFlag = c.shiftCompareProductFlag;
    if (c.fundsSetup) copy.fundsSetup = *c.fundsSetup;
    if (c.inventoryMethod) copy.inventoryMethod = *c.inventoryMethod;
    if (c.shiftShowInventoryFlag) copy.shiftShowInventoryFlag = *c.shiftShowInventoryFlag;
    return copy;
}
