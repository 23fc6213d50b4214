#include "data/order/order_local.h"

#include "common/di/service_locator.h"
#include "data/app_database.h"
#include "data/entities/catalogue/product_option_item.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_status.h"
#include "data/order/order_code_source.h"
#include "data/store/replace_all.h"

namespace {

const store::Condition& orderLocalNotSynced() {
    // synFlag is empty on an order never flagged: it has not been uploaded either.
    static const store::Condition condition =
        OrderQuery::synFlag.isNull() || OrderQuery::synFlag.notEquals(2);
    return condition;
}

}  // namespace

OrderLocalImpl::OrderLocalImpl(std::shared_ptr<AppDatabase> database, CodeSource codes)
    : database_(std::move(database)), codes_(std::move(codes)) {
    if (!codes_) {
        codes_ = [] { return ServiceLocator::instance().getOrNull<OrderCodeSource>(); };
    }
}

void OrderLocalImpl::putWithLines(Order& order) {
    // The list is written even when it was loaded and left alone: the stored links must be
    // exactly the lines the caller holds.
    order.orderItems.edit();
    database_->box<Order>().putInTransaction(order);
}

Order OrderLocalImpl::saveOrder(Order order) {
    store::Store& store = database_->store();
    store.runInTransaction([&] {
        if ((!order.code || order.code->isEmpty()) && order.returnFlag != 1) {
            const std::shared_ptr<OrderCodeSource> codes = codes_();
            order.code = codes ? codes->acquireCode() : QString();
        }
        putWithLines(order);
    });
    OrderRelationsExt::resolveRelations(order);
    return order;
}

void OrderLocalImpl::saveOrders(std::vector<Order> orders) {
    database_->store().runInTransaction([&] {
        for (Order& order : orders) putWithLines(order);
    });
}

Order OrderLocalImpl::safeUpdateOrder(const Order& order, const UpdateFunction& update) {
    Order result = database_->store().runInTransaction([&] {
        std::optional<Order> stored =
            database_->box<Order>().query(OrderQuery::localId.equals(order.localId)).findFirst();
        Order updated = update(stored ? std::move(*stored) : order);
        putWithLines(updated);
        return updated;
    });
    OrderRelationsExt::resolveRelations(result);
    return result;
}

std::optional<Order> OrderLocalImpl::loadOrder(const QString& localId) {
    std::optional<Order> order =
        database_->box<Order>().query(OrderQuery::localId.equals(localId)).findFirst();
    if (order) OrderRelationsExt::resolveRelations(*order);
    return order;
}

std::int64_t OrderLocalImpl::removeLinesOf(const std::vector<QString>& orderIds) {
    if (orderIds.empty()) return 0;
    auto& lines = database_->box<OrderItem>();
    const std::vector<OrderItem> found =
        lines.query(OrderItemQuery::orderId.oneOf(orderIds)).find();
    // A line's chosen options are rows of their own: they go with the line instead of staying
    // behind unreachable.
    std::vector<std::int64_t> lineIds;
    std::vector<std::int64_t> optionIds;
    for (const OrderItem& line : found) {
        lineIds.push_back(line.id.value_or(0));
        for (const ProductOptionItem& option : line.options) {
            if (option.id) optionIds.push_back(*option.id);
        }
    }
    const std::int64_t removed = lines.removeMany(lineIds);
    if (!optionIds.empty()) database_->box<ProductOptionItem>().removeMany(optionIds);
    return removed;
}

bool OrderLocalImpl::deleteOrder(const QString& localId) {
    return database_->store().runInTransaction([&] {
        removeLinesOf({localId});
        return database_->box<Order>().query(OrderQuery::localId.equals(localId)).remove() > 0;
    });
}

std::int64_t OrderLocalImpl::deleteAllOrder() {
    return database_->store().runInTransaction([&] {
        database_->box<OrderItem>().removeAll();
        return database_->box<Order>().removeAll();
    });
}

std::int64_t OrderLocalImpl::deleteAllOrderItem() {
    return database_->box<OrderItem>().removeAll();
}

void OrderLocalImpl::deleteOldSyncedOrders(std::int64_t statusId, const QString& cutOff) {
    using namespace OrderQuery;
    database_->store().runInTransaction([&] {
        auto& orders = database_->box<Order>();
        const std::vector<Order> old =
            orders
                .query(synFlag.equals(2) && paymentStatus.oneOf({2, 3}) &&
                       status.equals(statusId) && lastUpdateLocal.lessThan(cutOff))
                .find();
        std::vector<QString> localIds;
        std::vector<std::int64_t> ids;
        for (const Order& order : old) {
            localIds.push_back(order.localId);
            ids.push_back(order.id.value_or(0));
        }
        removeLinesOf(localIds);
        orders.removeMany(ids);
    });
}

std::int64_t OrderLocalImpl::countAllNotSyncedOrders() {
    return database_->box<Order>().query(orderLocalNotSynced()).count();
}

std::int64_t OrderLocalImpl::countNotSyncedOrdersBefore(const QString& cutOff) {
    return database_->box<Order>()
        .query(orderLocalNotSynced() && OrderQuery::lastUpdateLocal.lessThan(cutOff))
        .count();
}

store::BoxNotifier* OrderLocalImpl::orderChanges() {
    return database_->box<Order>().notifier();
}

std::vector<Order> OrderLocalImpl::loadOrders(const store::Condition& condition, bool byRegdate) {
    auto builder = database_->box<Order>().query(condition);
    if (byRegdate) builder.order(OrderQuery::regdateLocal);
    std::vector<Order> orders = builder.find();
    OrderRelationsExt::resolveRelations(orders);
    return orders;
}

std::optional<Order> OrderLocalImpl::findFirstOrder(const store::Condition& condition) {
    std::optional<Order> order = database_->box<Order>().query(condition).findFirst();
    if (order) OrderRelationsExt::resolveRelations(*order);
    return order;
}

std::optional<OrderStatus> OrderLocalImpl::findOrderStatus(const store::Condition& condition) {
    return database_->box<OrderStatus>().query(condition).findFirst();
}

std::vector<OrderStatus> OrderLocalImpl::loadAllOrderStatuses() {
    return database_->box<OrderStatus>().getAll();
}

std::vector<std::int64_t> OrderLocalImpl::saveAllOrderStatus(std::vector<OrderStatus> statuses) {
    return database_->box<OrderStatus>().putMany(statuses);
}

void OrderLocalImpl::removeAllOrderStatus() {
    database_->box<OrderStatus>().removeAll();
}

std::vector<std::int64_t> OrderLocalImpl::replaceAllOrderStatus(std::vector<OrderStatus> statuses) {
    return store::replaceAll(database_->box<OrderStatus>(), statuses);
}
