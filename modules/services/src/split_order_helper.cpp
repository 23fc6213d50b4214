#include "services/split_order_helper.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <stdexcept>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/utils/local_ids.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"

namespace {

bool splitStatusIs(const OrderItem& line, std::int64_t status) {
    return line.status && *line.status == status;
}

// The full value of a parent line that left the order entirely, kept on the line it leaves
// behind.
void splitUpdateMoneyForMergedItem(OrderItem& line) {
    double toppings = 0;
    for (const ProductOptionItem& option : line.options) toppings += option.quantity * option.price;
    const double used = static_cast<double>(line.customerTreatmentCardUseQuantity.value_or(0));
    line.grandTotal =
        (line.price - line.discountPrice + line.surchargePrice + toppings) * (line.number - used);
}

// Built outside the coroutines: a braced list in a coroutine frame trips the compiler.
std::vector<Order> splitPair(Order a, Order b) {
    std::vector<Order> orders;
    orders.reserve(2);
    orders.push_back(std::move(a));
    orders.push_back(std::move(b));
    return orders;
}

QString splitFailedText() {
    return Texts::text(TextRef{"splitOrderFailed", "Tách đơn hàng không thành công"});
}

}  // namespace

SplitOrderHelper::SplitOrderHelper(Environment environment)
    : env_(std::move(environment)),
      time_(Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) {
    if (!env_.newLocalId) env_.newLocalId = [] { return CommonFunc::randomId(); };
}

void SplitOrderHelper::updateItemB(OrderItem& line, const Order& b,
                                   std::optional<std::int64_t> starting) const {
    line.orderProductVersionCode = 1;
    line.regdate = time_;
    line.regdateLocal = time_;
    line.lastUpdate = time_;
    line.lastUpdateLocal = time_;
    const bool keep = splitStatusIs(line, 4) || (starting && line.status == starting);
    if (!keep) line.status = b.status;
}

void SplitOrderHelper::updateItemAAfterSplit(OrderItem& line, double moved) const {
    line.orderProductVersionCode += 1;
    line.lastUpdate = time_;
    line.lastUpdateLocal = time_;
    if (line.number > moved) {
        line.number -= moved;
        return;
    }
    line.status = 8;
    if (OrderItemAttributeExt::isParent(line)) splitUpdateMoneyForMergedItem(line);
}

std::pair<Order, Order> SplitOrderHelper::prepareSplit(const Quantities& quantities,
                                                       const Order& order) const {
    Order a = order.clone();
    Order b = env_.newLocalOrder();

    a.versionCode += 1;
    a.lastUpdate = time_;
    a.lastUpdateLocal = time_;

    b.status = env_.newOrderStatusId ? env_.newOrderStatusId() : std::nullopt;
    b.type = a.type;
    b.typeName = a.typeName;
    b.tableId = a.tableId;
    b.tableName = a.tableName;
    b.areaId = a.areaId;
    b.areaName = a.areaName;
    b.partnerDiscountCreateDebtFlg = a.partnerDiscountCreateDebtFlg;
    b.partnerDiscountPercent = a.partnerDiscountPercent;
    b.partnerDiscount = a.partnerDiscount;
    b.updateTime(true, Clock::instance().now());

    const std::optional<std::int64_t> starting =
        env_.startingServiceStatusId ? env_.startingServiceStatusId() : std::nullopt;

    std::vector<OrderItem> linesA = a.orderItems.items();
    std::map<QString, QString> newIds;
    std::map<QString, double> movedQuantity;
    std::map<QString, double> quantityBefore;
    for (std::size_t i = 0; i < linesA.size(); ++i) {
        const OrderItem& line = linesA[i];
        if (!OrderItemAttributeExt::isParent(line) || splitStatusIs(line, 5) ||
            splitStatusIs(line, 8)) {
            continue;
        }
        if (line.number < 0) throw std::invalid_argument("split of a line with a negative quantity");
        const auto given = quantities.find(static_cast<int>(i));
        const double wanted = given == quantities.end() ? 0 : given->second;
        const double moving = std::clamp(wanted, 0.0, line.number);
        if (moving > 0) {
            newIds[line.orderProductLocalId] = env_.newLocalId();
            movedQuantity[line.orderProductLocalId] = moving;
            quantityBefore[line.orderProductLocalId] = line.number;
        }
    }

    std::vector<OrderItem> linesB = b.orderItems.items();
    for (OrderItem& line : linesA) {
        if (splitStatusIs(line, 5)) continue;
        const bool parent = OrderItemAttributeExt::isParent(line);
        if (!parent && splitStatusIs(line, 8)) continue;
        QString newId;
        double moving = 0;
        if (parent) {
            const auto id = newIds.find(line.orderProductLocalId);
            if (id == newIds.end()) continue;
            newId = id->second;
            moving = movedQuantity[line.orderProductLocalId];
        } else {
            const QString parentId = line.orderProductParentId.value_or(QString());
            const auto id = newIds.find(parentId);
            if (id == newIds.end() || id->second.trimmed().isEmpty()) continue;
            const double parentMoved = movedQuantity[parentId];
            const double parentBefore = quantityBefore[parentId];
            if (parentMoved == 0 || parentBefore == 0) continue;
            newId = env_.newLocalId();
            moving = line.number * parentMoved / parentBefore;
        }
        if (newId.isEmpty() || moving <= 0) continue;

        OrderItem moved = line.clone(b.localId, newId);
        moved.number = moving;
        if (line.orderProductParentId) {
            const auto parentNew = newIds.find(*line.orderProductParentId);
            if (parentNew != newIds.end()) moved.orderProductParentId = parentNew->second;
        }
        updateItemB(moved, b, starting);
        linesB.push_back(std::move(moved));
        updateItemAAfterSplit(line, moving);
    }
    a.orderItems.set(std::move(linesA));
    b.orderItems.set(std::move(linesB));
    return {std::move(a), std::move(b)};
}

QCoro::Task<std::optional<std::pair<Order, Order>>> SplitOrderHelper::splitOrder(
    Quantities quantities, Order order) {
    try {
        if (env_.isPda && env_.isPda()) {
            co_return co_await splitOrderPda(std::move(quantities), std::move(order));
        }
        std::pair<Order, Order> split = prepareSplit(quantities, order);
        Order a = std::move(split.first);
        Order b = std::move(split.second);
        const QString sourceName = OrderNameExt::orderName(order);
        if (env_.recalculate) a = env_.recalculate(a);
        a.setSyncFlag(SyncFlag::prepareSync);
        if (env_.recalculate) b = env_.recalculate(b);
        b.setSyncFlag(SyncFlag::prepareSync);
        if (env_.logSplit) env_.logSplit(b, sourceName);

        ProcessResult stored = co_await env_.queue->saveOrdersTogether(
            splitPair(std::move(a), std::move(b)), OrderProcessingPriority::ui, OrderSource::ui);
        if (!stored.isSuccess || stored.storedOrders.size() != 2) co_return std::nullopt;
        co_return std::make_pair(stored.storedOrders[0], stored.storedOrders[1]);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<std::pair<Order, Order>>> SplitOrderHelper::splitOrderPda(
    Quantities quantities, Order order) {
    std::map<QString, double> keyed;
    for (const auto& [position, quantity] : quantities) keyed[QString::number(position)] = quantity;
    CashierAnswer answer = co_await env_.sendSplitToCashier(std::move(order), std::move(keyed));
    if (answer.status != CashierAnswer::Status::success || !answer.order || !answer.secondOrder) {
        const QString message =
            answer.message && !answer.message->isEmpty() ? *answer.message : splitFailedText();
        throw std::runtime_error(message.toStdString());
    }
    answer.order->setSyncFlag(SyncFlag::synced);
    answer.secondOrder->setSyncFlag(SyncFlag::synced);
    ProcessResult stored = co_await env_.queue->saveOrdersTogether(
        splitPair(std::move(*answer.order), std::move(*answer.secondOrder)),
        OrderProcessingPriority::server, OrderSource::server);
    if (!stored.isSuccess || stored.storedOrders.size() != 2) co_return std::nullopt;
    co_return std::make_pair(stored.storedOrders[0], stored.storedOrders[1]);
}
