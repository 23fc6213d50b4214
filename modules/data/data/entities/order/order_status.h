#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/json.h"
#include "data/store/condition.h"

namespace store {
template <class E>
struct EntityDef;
}

// One of the shop's own order statuses (store entity 22, keyed by `statusId`, the id orders
// carry in `status`). A flag field gives the status its role when it is 1. Every field but
// `name` and `color` may be empty; the server's list is read tolerantly, a missing or
// unreadable value giving an empty field.
struct OrderStatus {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> statusId;
    QString name;
    std::optional<std::int64_t> shopId;
    std::optional<std::int64_t> defaultCompleteFlg;
    std::optional<std::int64_t> defaultSubtractInventoryFlg;
    std::optional<std::int64_t> defaultCreateTransaction;
    QString color;
    std::optional<std::int64_t> newOrderDefaultFlg;
    std::optional<std::int64_t> scheduleDefaultFlg;
    std::optional<std::int64_t> numericalOrder;
    std::optional<std::int64_t> inShopFlg;
    std::optional<std::int64_t> defaultStatusFlg;
    std::optional<std::int64_t> orderType;
    std::optional<std::int64_t> arrivedFlg;
    std::optional<std::int64_t> startingServiceFlg;

    // The placeholder of a status not yet created (statusId -1, colour "FF66BB6A").
    static OrderStatus defaultStatus();
    // A sample "Pending" status for placeholders on screens.
    static OrderStatus fake();

    // The body the status editor sends; the placeholder sends "id": "" and "numerical_order": 0.
    Json toJson() const;

    // The seven role flags, each replaced when given; the copy has no store id.
    struct FlagChanges {
        std::optional<std::int64_t> arrivedFlg;
        std::optional<std::int64_t> defaultCompleteFlg;
        std::optional<std::int64_t> defaultCreateTransaction;
        std::optional<std::int64_t> defaultSubtractInventoryFlg;
        std::optional<std::int64_t> newOrderDefaultFlg;
        std::optional<std::int64_t> scheduleDefaultFlg;
        std::optional<std::int64_t> startingServiceFlg;
    };
    OrderStatus copyWith(const FlagChanges& changes) const;

    // The colour of `color` ("#" and a leading "FF" optional); none when empty or unreadable.
    std::optional<QColor> colorValue() const;

    friend bool operator==(const OrderStatus&, const OrderStatus&) = default;
    static const store::EntityDef<OrderStatus>& storeEntity();
};

namespace OrderStatusMapper {
// One object of the server's status list; never fails, no store id.
OrderStatus mapToEntity(const Json& json);
}  // namespace OrderStatusMapper

namespace OrderStatusQuery {
inline constexpr auto statusId = store::P<&OrderStatus::statusId>;
inline constexpr auto defaultCompleteFlg = store::P<&OrderStatus::defaultCompleteFlg>;
inline constexpr auto newOrderDefaultFlg = store::P<&OrderStatus::newOrderDefaultFlg>;
inline constexpr auto arrivedFlg = store::P<&OrderStatus::arrivedFlg>;
}  // namespace OrderStatusQuery
