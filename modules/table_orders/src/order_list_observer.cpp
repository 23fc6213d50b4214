#include "table_orders/order_list_observer.h"

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "data/store/box_notifier.h"

OrderListObserver::OrderListObserver(store::BoxNotifier* notifier,
                                     std::function<std::vector<Order>()> query,
                                     std::function<void(std::vector<Order>)> callback,
                                     QObject* parent)
    : QObject(parent),
      query_(std::move(query)),
      callback_(std::move(callback)),
      settle_(Clock::instance().createTimer(this)) {
    settle_->setSingleShot(true);
    settle_->setInterval(kSettle);
    connect(settle_.get(), &ClockTimer::timeout, this, &OrderListObserver::deliver);
    if (notifier) {
        connection_ = connect(notifier, &store::BoxNotifier::changed, this,
                              [this] { settle_->start(); });
    }
}

OrderListObserver::~OrderListObserver() { stop(); }

void OrderListObserver::stop() {
    QObject::disconnect(connection_);
    if (settle_) settle_->stop();
}

void OrderListObserver::deliver() {
    try {
        std::vector<Order> orders = query_();
        callback_(std::move(orders));
    } catch (...) {
        reportUncaught(std::current_exception(), "OrderListObserver.deliver");
    }
}
