#include "data/order/load_orders_param.h"

#include "data/entities/order/order.h"
#include "data/store/condition_ext.h"

namespace {

// "Column is not v" that keeps rows whose column is empty.
template <auto Member>
store::Condition loadOrdersIsNot(store::Property<Member> property, std::int64_t value) {
    return property.isNull() || property.notEquals(value);
}

template <auto Member>
store::Condition loadOrdersNoneOf(store::Property<Member> property,
                                  const std::vector<std::int64_t>& values) {
    return property.isNull() || property.notOneOf(values);
}

}  // namespace

store::Condition LoadOrdersParam::getCondition() const {
    using namespace OrderQuery;
    std::optional<store::Condition> condition;
    if (orderIds) {
        condition = store::andWith(condition, [&] {
            return localId.oneOf(std::vector<QString>(orderIds->begin(), orderIds->end()));
        });
    }
    if (statusIds) condition = store::andWith(condition, [&] { return status.oneOf(*statusIds); });
    if (excludeStatusIds) {
        condition =
            store::andWith(condition, [&] { return loadOrdersNoneOf(status, *excludeStatusIds); });
    }
    if (excludePaymentStatusIds) {
        condition = store::andWith(
            condition, [&] { return paymentStatus.notOneOf(*excludePaymentStatusIds); });
    }
    if (excludePaidCompletedStatusId) {
        condition = store::andWith(condition, [&] {
            return loadOrdersIsNot(status, *excludePaidCompletedStatusId) ||
                   paymentStatus.notOneOf({2, 3});
        });
    }
    if (areaId) condition = store::andWith(condition, [&] { return OrderQuery::areaId.equals(*areaId); });
    if (hasTable) {
        condition = store::andWith(condition, [&] {
            store::Condition table = tableName.notNull() && tableName.notEquals(QString());
            if (includeTakeAway) table = table || (type.equals(1) && channelId.equals(24));
            if (includeDelivery) {
                table = table || (OrderConditions::ownOrders() && type.oneOf({5, 4, 2}));
            }
            return table;
        });
    }
    condition = store::andWith(condition, [&] { return loadOrdersIsNot(paidType, 2); });
    if (orderTypeIds) {
        condition = store::andWith(condition, [&] { return type.oneOf(*orderTypeIds); });
    }
    return *condition;
}

namespace OrderConditions {

store::Condition ownOrders() {
    return OrderQuery::externalAppIdentifyId.isNull() ||
           OrderQuery::externalAppIdentifyId.equals(0);
}

store::Condition notPaymentNoDebt() {
    using namespace OrderQuery;
    return paymentStatus.notOneOf({3, 2}) && loadOrdersNoneOf(status, {5, 2, 8}) &&
           loadOrdersIsNot(paidType, 2);
}

store::Condition unsyncedOwnOrdersOfShift(const QString& shiftLocalId) {
    using namespace OrderQuery;
    return synFlag.oneOf({1, 3}) && OrderQuery::shiftLocalId.equals(shiftLocalId) && ownOrders();
}

}  // namespace OrderConditions
