#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "data/entities/order/order_status.h"
#include "data/order/load_orders_param.h"
#include "order_serving/order_serving_state.h"
#include "services/save_order_helper.h"
#include "socket_manager/handheld_payloads.h"
#include "socket_manager/message_response.h"

class AsyncMutex;
class Debouncer;

namespace order_serving {

struct OnInitOrderServing {};
struct OnChangeTab {
    int index = serving_tab::kByOrder;
};
struct OnChangeStatusFilter {
    int filterStatus = serving_filter::kWaiting;
};
struct OnUpdateOrders {
    std::vector<Order> orders;
};
// Serves every waiting line of the order and the order itself.
struct OnChangeOrderStatus {
    Order order;
};
// A tap on a line (no status: serve it) or the undo dialog's choice (restore a served line).
struct OnChangeItemStatus {
    Order order;
    OrderItem item;
    std::optional<UnifiedOrderStatus> status;
};

}  // namespace order_serving

// What the board reads and writes beyond its own state; `standard()` binds the container's order
// use case, saver and device link, and the kit's toasts. Tests replace any of them.
struct OrderServingEnvironment {
    std::function<std::vector<OrderStatus>()> loadAllOrderStatuses;
    std::function<std::vector<Order>(const LoadOrdersParam&)> loadOrders;
    // The stored copy of an order, read again before each change so that a change never starts
    // from a version older than the last one saved.
    std::function<std::optional<Order>(const QString& localId)> loadOrder;
    // Stores the counter computer's copy that a handheld receives.
    std::function<void(const Order&)> saveOrderLocally;
    // Calls `onChange` after each commit to the order box while `context` lives.
    std::function<void(QObject* context, std::function<void()> onChange)> watchOrders;
    std::function<bool()> isCashier;
    // The counter computer's save through the order-processing queue.
    std::function<QCoro::Task<SaveOrderResult>(Order order)> saveOrder;
    // The handheld's request to the counter computer over the device link; every failure is an
    // answer with a status, never an exception.
    std::function<QCoro::Task<MessageResponse>(DataFromPDA request)> sendToCashier;
    // The device link's dialog about a missing connection to the counter computer.
    std::function<QCoro::Task<void>()> showNoConnectionToCashier;
    std::function<void(const QString& text)> showToastError;
    std::chrono::milliseconds debounce{200};

    static OrderServingEnvironment standard();
};

// Watches the order box and, 200 ms after the last of a burst of commits, loads the board's
// orders again and hands them over. The first list is not delivered: the board loads it itself.
class OrderServingObserver : public QObject {
    Q_OBJECT
public:
    OrderServingObserver(const OrderServingEnvironment& environment, LoadOrdersParam param,
                         std::function<void(std::vector<Order>)> onOrders);
    ~OrderServingObserver() override;

    // Drops the pending reload; nothing is delivered afterwards.
    void stop();
    bool isPending() const;

private:
    const OrderServingEnvironment& env_;
    LoadOrdersParam param_;
    std::function<void(std::vector<Order>)> onOrders_;
    std::unique_ptr<Debouncer> debouncer_;
    bool stopped_ = false;
};

// The serving board's state machine. Line and order changes are written through the store (or
// the counter computer) and come back through the observer: the state never changes an order in
// place. Changes to one order run one after the other, each on the order as last stored, so two
// quick taps on one order both survive.
class OrderServingBloc : public Bloc<OrderServingState> {
    Q_OBJECT
public:
    using Environment = OrderServingEnvironment;

    explicit OrderServingBloc(Environment environment, QObject* parent = nullptr);
    ~OrderServingBloc() override;

    const Environment& environment() const { return env_; }
    // The query of the board: every order that is not merged (8), cancelled (5) or completed.
    static LoadOrdersParam createLocalParam(std::optional<std::int64_t> completedStatusId);
    OrderServingObserver* observer() const { return observer_.get(); }

private:
    using E = Emitter<OrderServingState>;
    void onInit(const order_serving::OnInitOrderServing& event, E& emitter);
    void onChangeTab(const order_serving::OnChangeTab& event, E& emitter);
    void onChangeStatusFilter(const order_serving::OnChangeStatusFilter& event, E& emitter);
    void onUpdateOrders(const order_serving::OnUpdateOrders& event, E& emitter);
    QCoro::Task<void> onChangeOrderStatus(const order_serving::OnChangeOrderStatus& event,
                                          E& emitter);
    QCoro::Task<void> onChangeItemStatus(const order_serving::OnChangeItemStatus& event,
                                         E& emitter);

    AsyncMutex& lockFor(const QString& localId);
    // The order as last stored, when it is still on the board; none otherwise.
    std::optional<Order> currentOrder(const QString& localId) const;
    QCoro::Task<void> persist(Order changed, E& emitter);
    QCoro::Task<void> sendToCashier(Order changed);
    void reloadFromStore(E& emitter);
    QString nowText() const;

    Environment env_;
    LoadOrdersParam param_;
    std::vector<std::int64_t> hiddenStatusIds_;
    std::unique_ptr<OrderServingObserver> observer_;
    std::map<QString, std::unique_ptr<AsyncMutex>> orderLocks_;
};
