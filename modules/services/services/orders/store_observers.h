#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "data/order/load_orders_param.h"

class AppDatabase;
class ClockTimer;
struct Order;
struct User;
namespace store {
class BoxNotifier;
}

// Turns the store's change notifications of one box into a callback that runs once, 200 ms
// after the last change of a burst (the queue saving many orders gives one reading).
class DebouncedBoxWatch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDebounce{200};

    explicit DebouncedBoxWatch(QObject* parent = nullptr);
    ~DebouncedBoxWatch() override;

    // Ends any earlier watch; `fire` runs after each quiet 200 ms following a change.
    void watch(store::BoxNotifier* notifier, std::function<void()> fire);
    // Cancels a pending callback and the watch.
    void stop();
    bool isWatching() const { return bool(connection_); }

private:
    QMetaObject::Connection connection_;
    std::unique_ptr<ClockTimer> timer_;
    std::function<void()> fire_;
};

// The open order screen, serving board, table map and laundry list each watch their orders
// through one of these, made with the database and stopped when they close.
class OrderObserver {
public:
    explicit OrderObserver(std::shared_ptr<AppDatabase> database);
    ~OrderObserver();

    // Replaces any earlier subscription; no call at subscription time.
    void listen(const LoadOrdersParam& param, std::function<void(std::vector<Order>)> callback);
    void stop();

private:
    std::shared_ptr<AppDatabase> database_;
    DebouncedBoxWatch watch_;
};

// The signed-in account, for the home page and the settings pages.
class UserObserver {
public:
    explicit UserObserver(std::shared_ptr<AppDatabase> database);
    ~UserObserver();

    // No call when the box is empty.
    void listen(std::function<void(User)> callback);
    void stop();

private:
    std::shared_ptr<AppDatabase> database_;
    DebouncedBoxWatch watch_;
};
