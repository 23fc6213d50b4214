#include "services/orders/store_observers.h"

#include "common/clock.h"
#include "data/app_database.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/user/user.h"

DebouncedBoxWatch::DebouncedBoxWatch(QObject* parent) : QObject(parent) {}

DebouncedBoxWatch::~DebouncedBoxWatch() { stop(); }

void DebouncedBoxWatch::watch(store::BoxNotifier* notifier, std::function<void()> fire) {
    stop();
    fire_ = std::move(fire);
    if (!timer_) {
        timer_ = Clock::instance().createTimer(this);
        timer_->setSingleShot(true);
        connect(timer_.get(), &ClockTimer::timeout, this, [this] {
            if (fire_) fire_();
        });
    }
    connection_ = connect(notifier, &store::BoxNotifier::changed, this,
                          [this] { timer_->start(kDebounce); });
}

void DebouncedBoxWatch::stop() {
    if (connection_) disconnect(connection_);
    connection_ = {};
    if (timer_) timer_->stop();
}

OrderObserver::OrderObserver(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

OrderObserver::~OrderObserver() { stop(); }

void OrderObserver::listen(const LoadOrdersParam& param, std::function<void(std::vector<Order>)> callback) {
    stop();
    store::Condition condition = param.getCondition();
    std::shared_ptr<AppDatabase> database = database_;
    watch_.watch(database_->box<Order>().notifier(), [database, condition, callback] {
        std::vector<Order> orders =
            database->box<Order>().query(condition).order(OrderQuery::regdateLocal).find();
        OrderRelationsExt::resolveRelations(orders);
        if (callback) callback(std::move(orders));
    });
}

void OrderObserver::stop() { watch_.stop(); }

UserObserver::UserObserver(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

UserObserver::~UserObserver() { stop(); }

void UserObserver::listen(std::function<void(User)> callback) {
    stop();
    std::shared_ptr<AppDatabase> database = database_;
    watch_.watch(database_->box<User>().notifier(), [database, callback] {
        std::optional<User> user = database->box<User>().query().findFirst();
        if (user && callback) callback(std::move(*user));
    });
}

void UserObserver::stop() { watch_.stop(); }
