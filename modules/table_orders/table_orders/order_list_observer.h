#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "data/entities/order/order.h"

class ClockTimer;

namespace store {
class BoxNotifier;
}

// Watches the order box and hands a screen the orders of its query once the store has been
// quiet for a moment: a burst of writes (a sync storing fifty orders) gives one query, not
// fifty. The state at the start of the watch is not reported; the watch ends with the object.
class OrderListObserver : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSettle{200};

    OrderListObserver(store::BoxNotifier* notifier, std::function<std::vector<Order>()> query,
                      std::function<void(std::vector<Order>)> callback,
                      QObject* parent = nullptr);
    ~OrderListObserver() override;

    // Cancels a pending query and ends the watch.
    void stop();

private:
    void deliver();

    std::function<std::vector<Order>()> query_;
    std::function<void(std::vector<Order>)> callback_;
    std::unique_ptr<ClockTimer> settle_;
    QMetaObject::Connection connection_;
};
