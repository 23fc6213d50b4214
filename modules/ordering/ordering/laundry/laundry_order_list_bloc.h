#pragma once

#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_status.h"
#include "data/order/load_orders_param.h"
#include "services/save_order_helper.h"

class ClockTimer;

struct LaundryOrderListState {
    bool isInit = true;
    std::vector<Order> orders;  // newest first
    std::vector<Order> searchOrders;
    bool rebuildSearch = false;  // only in the state a search emits
    std::vector<OrderStatus> allStatuses;
    std::optional<OrderStatus> completeStatus;
    std::optional<OrderStatus> filterStatus;  // none: all

    friend bool operator==(const LaundryOrderListState& a, const LaundryOrderListState& b);
};

namespace LaundryOrderListEvents {
struct OnInit {};
struct OnUpdateOrders {
    std::vector<Order> orders;
};
struct OnRefreshSearchOrders {
    QString text;
};
struct OnUpdateStatus {
    Order order;
    OrderStatus status;
};
struct OnCancelOrder {
    Order order;
    QString reason;
    bool print = false;
};
struct OnFilterByStatus {
    std::optional<OrderStatus> status;
};
struct OnScanOrderCode {
    QString code;
    std::function<void(const Order&)> onFound;
};
}  // namespace LaundryOrderListEvents

// What the laundry board reaches outside itself; tests replace each part.
struct LaundryOrderListEnvironment {
    std::function<std::vector<Order>(const LoadOrdersParam&)> loadOrders;
    std::function<std::optional<Order>(const QString& localId)> loadOrder;
    std::function<std::vector<OrderStatus>()> loadAllOrderStatuses;
    std::function<std::optional<OrderStatus>()> loadCompletedOrderStatus;
    // Calls `onChange` after each commit to the stored orders while `context` lives.
    std::function<void(QObject* context, std::function<void()> onChange)> watchOrders;
    // Pulls the server's open orders into the store (the watch then shows them).
    std::function<QCoro::Task<void>()> fetchOrders;
    // Saves through the order-processing queue at the screen's priority.
    std::function<QCoro::Task<SaveOrderResult>(Order order)> saveOrder;
    std::function<QCoro::Task<std::optional<Order>>(QString localId, QString reason,
                                                    std::optional<std::int64_t> shopId)>
        cancelOrder;
    std::function<QCoro::Task<void>(Order order)> printCancellation;
    std::function<QCoro::Task<std::optional<Order>>(QString code)> getExternalOrderDetail;
    // Whether the signed-in user may change an order's status (shows its own notice).
    std::function<bool()> mayChangeStatus;
    std::function<void(const QString&)> showToastError;
    // Logs the error and shows its message.
    std::function<void(std::exception_ptr)> logError;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;

    static LaundryOrderListEnvironment standard();
};

// The state machine of the laundry board: the shop's open orders from the store, kept live by a
// watch on the store, filtered by the shop's own statuses (plus "awaiting payment"), searched,
// scanned, moved to another status, cancelled.
class LaundryOrderListBloc : public Bloc<LaundryOrderListState> {
public:
    static constexpr std::int64_t kPendingPaymentId = 9;
    static constexpr std::chrono::milliseconds kWatchDebounce{200};

    explicit LaundryOrderListBloc(LaundryOrderListEnvironment env, QObject* parent = nullptr);
    ~LaundryOrderListBloc() override;

    // The board's query for the current filter.
    LoadOrdersParam boardQuery() const;
    // Newest first by the first of regdateLocal, regdate, lastUpdateLocal that is set.
    static std::vector<Order> sortOrders(std::vector<Order> orders);
    // The order as a status change stores it: every line still in force follows the order,
    // lines cancelled, rejected or merged stay as they are.
    static Order withStatus(const Order& stored, std::int64_t statusId, const QDateTime& now);

    // Runs after each grid-scrolling filter change; the page jumps its grid to the top.
    std::function<void()> scrollToTop;

private:
    using Emit = Emitter<LaundryOrderListState>;
    QCoro::Task<void> onInit(const LaundryOrderListEvents::OnInit& event, Emit& emitter);
    void onUpdateOrders(const LaundryOrderListEvents::OnUpdateOrders& event, Emit& emitter);
    void onSearch(const LaundryOrderListEvents::OnRefreshSearchOrders& event, Emit& emitter);
    QCoro::Task<void> onUpdateStatus(const LaundryOrderListEvents::OnUpdateStatus& event, Emit& emitter);
    QCoro::Task<void> onCancel(const LaundryOrderListEvents::OnCancelOrder& event, Emit& emitter);
    void onFilter(const LaundryOrderListEvents::OnFilterByStatus& event, Emit& emitter);
    QCoro::Task<void> onScan(const LaundryOrderListEvents::OnScanOrderCode& event, Emit& emitter);

    std::vector<Order> loadLocalOrders() const;
    void startWatch();
    QCoro::Task<void> syncOrders();
    void report() const;

    LaundryOrderListEnvironment env_;
    std::unique_ptr<ClockTimer> debounce_;
    bool watching_ = false;
};
