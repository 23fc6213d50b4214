#include "ordering/order/ordering_order_bloc.h"

Order OrderingOrderBloc::orderForPayment() const {
    Order clone = state().order();
    if (changedItemIds_.empty()) return clone;
    const QString now = session().nowText();
    std::vector<OrderItem> lines = clone.orderItems.items();
    for (OrderItem& line : lines) {
        if (!changedItemIds_.count(line.orderProductLocalId)) continue;
        if (OrderingLines::isClosed(line)) continue;
        line.orderProductVersionCode += 1;
        line.lastUpdate = now;
        line.lastUpdateLocal = now;
    }
    clone.orderItems.set(std::move(lines));
    return clone;
}
