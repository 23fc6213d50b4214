#include "data/entities/order/order_status.h"

#include "common/utils/parse_utils.h"
#include "data/store/box.h"

namespace {

using OrderStatusInt = std::optional<std::int64_t> OrderStatus::*;

struct OrderStatusIntKey {
    const char* key;
    OrderStatusInt member;
};

// The server keys of the integer fields, in the list's order.
constexpr OrderStatusIntKey kOrderStatusIntKeys[] = {
    {"id", &OrderStatus::statusId},
    {"shop_id", &OrderStatus::shopId},
    {"default_complete_flg", &OrderStatus::defaultCompleteFlg},
    {"default_subtract_inventory_flg", &OrderStatus::defaultSubtractInventoryFlg},
    {"default_create_transaction", &OrderStatus::defaultCreateTransaction},
    {"new_order_default_flg", &OrderStatus::newOrderDefaultFlg},
    {"schedule_default_flg", &OrderStatus::scheduleDefaultFlg},
    {"numerical_order", &OrderStatus::numericalOrder},
    {"inshop_flg", &OrderStatus::inShopFlg},
    {"default_status_flg", &OrderStatus::defaultStatusFlg},
    {"order_type", &OrderStatus::orderType},
    {"arrived_flg", &OrderStatus::arrivedFlg},
    {"starting_service_flg", &OrderStatus::startingServiceFlg},
};

Json orderStatusIntJson(const std::optional<std::int64_t>& value) {
    return value ? Json(*value) : Json();
}

}  // namespace

OrderStatus OrderStatus::defaultStatus() {
    OrderStatus status;
    status.statusId = -1;
    status.color = QStringLiteral("FF66BB6A");
    for (auto member : {&OrderStatus::defaultCompleteFlg, &OrderStatus::defaultSubtractInventoryFlg,
                        &OrderStatus::defaultCreateTransaction, &OrderStatus::newOrderDefaultFlg,
                        &OrderStatus::scheduleDefaultFlg, &OrderStatus::numericalOrder,
                        &OrderStatus::inShopFlg, &OrderStatus::defaultStatusFlg,
                        &OrderStatus::orderType, &OrderStatus::arrivedFlg,
                        &OrderStatus::startingServiceFlg}) {
        status.*member = 0;
    }
    return status;
}

OrderStatus OrderStatus::fake() {
    OrderStatus status;
    status.name = QStringLiteral("Pending");
    return status;
}

Json OrderStatus::toJson() const {
    const bool placeholder = statusId == -1;
    Json json = Json::object();
    json["id"] = placeholder ? Json("") : orderStatusIntJson(statusId);
    json["name"] = name.toStdString();
    json["new_order_default_flg"] = newOrderDefaultFlg.value_or(0);
    json["schedule_default_flg"] = scheduleDefaultFlg.value_or(0);
    json["default_complete_flg"] = orderStatusIntJson(defaultCompleteFlg);
    json["default_subtract_inventory_flg"] = orderStatusIntJson(defaultSubtractInventoryFlg);
    json["default_create_transaction"] = orderStatusIntJson(defaultCreateTransaction);
    json["color"] = color.toStdString();
    json["arrived_flg"] = orderStatusIntJson(arrivedFlg);
    json["starting_service_flg"] = orderStatusIntJson(startingServiceFlg);
    if (placeholder) json["numerical_order"] = 0;
    return json;
}

OrderStatus OrderStatus::copyWith(const FlagChanges& changes) const {
    OrderStatus copy = *this;
    copy.id.reset();
    if (changes.arrivedFlg) copy.arrivedFlg = changes.arrivedFlg;
    if (changes.defaultCompleteFlg) copy.defaultCompleteFlg = changes.defaultCompleteFlg;
    if (changes.defaultCreateTransaction) {
        copy.defaultCreateTransaction = changes.defaultCreateTransaction;
    }
    if (changes.defaultSubtractInventoryFlg) {
        copy.defaultSubtractInventoryFlg = changes.defaultSubtractInventoryFlg;
    }
    if (changes.newOrderDefaultFlg) copy.newOrderDefaultFlg = changes.newOrderDefaultFlg;
    if (changes.scheduleDefaultFlg) copy.scheduleDefaultFlg = changes.scheduleDefaultFlg;
    if (changes.startingServiceFlg) copy.startingServiceFlg = changes.startingServiceFlg;
    return copy;
}

std::optional<QColor> OrderStatus::colorValue() const {
    QString hex = color;
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    if (hex.isEmpty() || hex.size() > 8) return std::nullopt;
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return QColor::fromRgba(argb);
}

namespace OrderStatusMapper {

OrderStatus mapToEntity(const Json& json) {
    OrderStatus status;
    if (!json.is_object()) return status;
    for (const OrderStatusIntKey& entry : kOrderStatusIntKeys) {
        const auto it = json.find(entry.key);
        if (it != json.end()) status.*entry.member = ParseUtils::getInt(*it);
    }
    if (const auto it = json.find("name"); it != json.end()) {
        status.name = ParseUtils::getString(*it).value_or(QString());
    }
    if (const auto it = json.find("color"); it != json.end()) {
        status.color = ParseUtils::getString(*it).value_or(QString());
    }
    return status;
}

}  // namespace OrderStatusMapper

const store::EntityDef<OrderStatus>& OrderStatus::storeEntity() {
    using store::PropertyFlags::kLongKey;
    using store::PropertyFlags::kObjectId;
    using S = OrderStatus;
    static const store::EntityDef<S> def{
        "OrderStatus",
        22,
        {
            STORE_FIELD(S, id, 1, 5792821288143260389ULL, kObjectId),
            STORE_FIELD(S, statusId, 2, 8974323819365944891ULL, kLongKey),
            STORE_FIELD(S, name, 3, 7989301067519098585ULL),
            STORE_FIELD(S, shopId, 4, 3144745348097789741ULL),
            STORE_FIELD(S, defaultCompleteFlg, 5, 5993874114114846026ULL),
            STORE_FIELD(S, defaultSubtractInventoryFlg, 6, 2069233595635308584ULL),
            STORE_FIELD(S, defaultCreateTransaction, 7, 4400722988317788512ULL),
            STORE_FIELD(S, color, 8, 6464368942621845312ULL),
            STORE_FIELD(S, newOrderDefaultFlg, 9, 45056753208722080ULL),
            STORE_FIELD(S, scheduleDefaultFlg, 10, 9020515739147607282ULL),
            STORE_FIELD(S, numericalOrder, 11, 8519147286208040201ULL),
            STORE_FIELD(S, inShopFlg, 12, 5381114582171203591ULL),
            STORE_FIELD(S, defaultStatusFlg, 13, 1787929992521166579ULL),
            STORE_FIELD(S, orderType, 14, 6653011101976724875ULL),
            STORE_FIELD(S, arrivedFlg, 15, 6868575193287317785ULL),
            STORE_FIELD(S, startingServiceFlg, 16, 4189607392255063361ULL),
        },
        {}};
    return def;
}
