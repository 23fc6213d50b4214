// The handler that puts an item outside the catalogue on the order.

#include <cmath>

#include "data/entities/order/order_item.h"
#include "domain/order_engine/order_logging_service.h"
#include "domain/order_engine/promotion/promotion_helper.h"
#include "ordering/order/ordering_order_bloc.h"
#include "ordering/product/external_product.h"

void OrderingOrderBloc::onAddOrderItemQuick(const OnAddOrderItemQuick& event, Emit& emitter) {
    const ExternalProduct& item = event.product;
    // The assistant builds these records too: a line the order totals cannot carry is refused
    // here rather than stored.
    if (!std::isfinite(item.quantity) || item.quantity <= 0 || !std::isfinite(item.price) ||
        !std::isfinite(item.taxPercent) || item.taxPercent < 0 || item.taxPercent > 100) {
        log(QStringLiteral("quick item refused: quantity %1, price %2, tax %3")
                .arg(item.quantity)
                .arg(item.price)
                .arg(item.taxPercent));
        return;
    }
    const OrderSession who = session();
    std::optional<ApplyPromotionResult> pass;
    ObjectState<Order> holder = changeOrder([&](Order& order) {
        const OrderItem line =
            OrderingUtils::convertExternalProductToOrderItem(item, order.localId, who);
        OrderLoggingService::addItems(order, who, {line});
        if (counter_) {
            counter_->addOrderItem(line);
            counter_->notifyListeners();
        }
        order.orderItems.edit().push_back(line);
        pass = autoApplyPromotion(order, state().appliedPromotions, state().customer,
                                  state().offAutoIds);
        order = pass->order;
        return true;
    });
    emitAfterPass(emitter, holder, pass);
    if (addedCallback) addedCallback();
}
