#include "shifts/shift_orders_link.h"

#include "common/di/service_locator.h"
#include "domain/order_use_case.h"

#include <QCoro/QCoroTask>

namespace ShiftOrdersLink {
namespace {

Opener& shiftOrdersOpener() {
    static Opener opener;
    return opener;
}

}  // namespace

void setOpener(Opener opener) { shiftOrdersOpener() = std::move(opener); }

const Opener& opener() { return shiftOrdersOpener(); }

Sources Sources::standard() {
    Sources sources;
    auto orders = ServiceLocator::instance().get<OrderUseCase>();
    sources.orderDetail = [orders](QString orderId) {
        return orders->getOrderDetail(std::move(orderId));
    };
    sources.open = [](QWidget* context, const Order& order, std::function<void()> onCancelled) {
        if (const Opener& open = opener()) open(context, order, std::move(onCancelled));
    };
    return sources;
}

QCoro::Task<void> openDetail(Sources sources, ShiftUi ui, OnTapDetailOrder event) {
    ui.showLoading();
    Order order;
    try {
        order = co_await sources.orderDetail(event.orderId);
    } catch (...) {
        ui.closeLoading();
        ui.reportError(std::current_exception());
        co_return;
    }
    ui.closeLoading();
    // The page that asked may have gone while the order was fetched.
    if (!event.context || !sources.open) co_return;
    sources.open(event.context, order, event.onDone);
}

QCoro::Task<void> openFigure(std::function<QCoro::Task<QList<Order>>(Json)> fetch, Json query, ShiftUi ui,
                             std::function<void(QList<Order>)> onOrders) {
    ui.showLoading();
    QList<Order> orders;
    try {
        orders = co_await fetch(std::move(query));
    } catch (...) {
        ui.closeLoading();
        ui.reportError(std::current_exception());
        co_return;
    }
    ui.closeLoading();
    if (onOrders) onOrders(orders);
}

}  // namespace ShiftOrdersLink
