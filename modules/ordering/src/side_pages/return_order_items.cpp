#include "ordering/side_pages/return_order_items.h"

#include <map>

#include "data/entities/order/order_item_attributes.h"

namespace {

constexpr std::int64_t kReturnCancelledStatus = 5;
constexpr std::int64_t kReturnSyncWaiting = 1;

}  // namespace

namespace ReturnOrderItems {

Result build(const Order& order, const std::vector<double>& quantities, const Stamp& stamp) {
    Result result;
    result.order = order.clone();
    std::vector<OrderItem> lines;
    // A part of a combo is returned with its parent: its cancelled copy follows the parent's
    // cancelled copy, so the ticket and the order keep the returned parts under the returned
    // combo instead of the one that stays.
    std::map<QString, QString> cancelledParentIds;
    const std::vector<OrderItem>& source = result.order.orderItems.items();
    for (std::size_t i = 0; i < source.size(); ++i) {
        const OrderItem& line = source[i];
        const double q = i < quantities.size() ? quantities[i] : 0.0;
        if (!(q > 0)) {
            lines.push_back(line);
            continue;
        }
        if (q < line.number) {
            const QString id = stamp.newLocalId ? stamp.newLocalId() : QString();
            OrderItem cancelled = line.clone(std::nullopt, id);
            cancelled.originalNumber = line.number;
            cancelled.number = q;
            cancelled.status = kReturnCancelledStatus;
            cancelled.orderProductVersionCode = 1;
            cancelled.grandTotal = 0;
            cancelled.discountPrice = 0;
            cancelled.discountPercent = 0;
            cancelled.surchargePercent = 0;
            cancelled.surchargePrice = 0;
            cancelled.productTaxPrice = 0;
            cancelled.productTaxPercent = 0;
            cancelled.lastUpdateLocal = stamp.now;
            cancelledParentIds[line.orderProductLocalId] = id;
            if (OrderItemAttributeExt::isChild(cancelled)) {
                const auto parent = cancelledParentIds.find(*cancelled.orderProductParentId);
                if (parent != cancelledParentIds.end()) cancelled.orderProductParentId = parent->second;
            }
            lines.push_back(cancelled);
            result.returned.push_back(cancelled);
            OrderItem rest = line;
            rest.number = line.number - q;
            rest.orderProductVersionCode = line.orderProductVersionCode + 1;
            rest.lastUpdateLocal = stamp.now;
            lines.push_back(std::move(rest));
            continue;
        }
        OrderItem whole = line;
        whole.status = kReturnCancelledStatus;
        whole.originalNumber = line.number;
        whole.number = q;
        whole.orderProductVersionCode = line.orderProductVersionCode + 1;
        whole.lastUpdateLocal = stamp.now;
        lines.push_back(whole);
        result.returned.push_back(std::move(whole));
    }
    result.order.orderItems.set(std::move(lines));
    result.order.versionCode += 1;
    result.order.lastUpdateLocal = stamp.now;
    result.order.synFlag = kReturnSyncWaiting;
    if (stamp.recalculate) result.order = stamp.recalculate(result.order);
    // The returned lines as the recalculated order holds them.
    for (OrderItem& returned : result.returned) {
        for (const OrderItem& line : result.order.orderItems) {
            if (line.orderProductLocalId == returned.orderProductLocalId) returned = line;
        }
    }
    return result;
}

}  // namespace ReturnOrderItems
