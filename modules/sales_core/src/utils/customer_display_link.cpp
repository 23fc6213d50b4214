#include "sales_core/utils/customer_display_link.h"

CustomerDisplayLink& CustomerDisplayLink::current() {
    static CustomerDisplayLink link;
    return link;
}

void CustomerDisplayLink::orderChanged(const Order& order) const {
    if (updateOrder) updateOrder(order);
}

void CustomerDisplayLink::screenSaver() const {
    if (showScreenSaver) showScreenSaver();
}

void CustomerDisplayLink::ordering(const Order& order) const {
    if (showOrdering) showOrdering(order);
}

void CustomerDisplayLink::payment(const Order& order) const {
    if (showPayment) showPayment(order);
}

void CustomerDisplayLink::qr(std::optional<Json> data) const {
    if (showQr) showQr(std::move(data));
}
