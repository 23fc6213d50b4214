#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sales_core/order_reflex/order_terminal_state_handler.h"

struct Order;
class AppDatabase;
class ClockTimer;
class OrderUseCase;
namespace QCoro {
template <typename T>
class Task;
}

struct OrderReflexConfig {
    // true: an outside update is announced by a one-button dialog the user closes before the
    // reload; false: by a success toast and the reload follows at once.
    bool showUpdateConfirmation = false;
    TerminalStateDialogConfig terminalDialogConfig;
};

// The owner's side, fixed at creation.
struct OrderReflexCallbacks {
    std::function<Order()> getCurrentOrder;
    // Applies an order freshly loaded from the store; the watch does not wait for it.
    std::function<QCoro::Task<void>(Order)> onOrderReloaded;
    std::function<bool()> isClosed;
};

// What the watch reaches outside itself. standard() fills it from the store and the window;
// tests fill it by hand.
struct OrderReflexEnvironment {
    // Calls `onChange` (with `context` as receiver) after every commit that touched stored
    // orders, whichever order and whichever process.
    std::function<QMetaObject::Connection(QObject* context, std::function<void()> onChange)>
        subscribeOrderChanges;
    // The stored orders with that local id, lines loaded.
    std::function<std::vector<Order>(const QString& localId)> queryOrders;
    // The stored order with that local id, lines loaded.
    std::function<std::optional<Order>(const QString& localId)> loadOrder;
    std::function<void(const QString& message)> showToastSuccess;
    // The update dialog "Thông báo" / "Đơn hàng có cập nhật mới." / "Đã hiểu"; completes when
    // it has closed (at once without a window).
    std::function<QCoro::Task<void>()> showUpdateDialog;
    // Closes the window's top route when it allows it; whether one was closed.
    std::function<QCoro::Task<bool>()> dismissDialog;
    std::function<QCoro::Task<void>(Order, TerminalStateType, TerminalStateDialogConfig)>
        showTerminalDialog;

    static OrderReflexEnvironment standard(AppDatabase& database, OrderUseCase& orders);
};

// Watches the stored copy of the one order a screen shows. Store changes are gathered for 200 ms
// after the last one, the order is read, and 500 ms after the last such result (restarted by each)
// the screen is brought up to date: an order in an end state gets the blocking dialog that leaves
// the screen; an order whose version differs from the screen's is announced and reloaded; an
// equal version is left alone. All waits are on Clock.
//
// startWatching for another order than the watched one moves the watch to that order (a screen
// that switched orders must never keep reporting the old one). stopWatching cancels every pending
// delay; a dialog already open stays open.
class OrderReflexService : public QObject {
    Q_OBJECT
public:
    static constexpr int kObserverDelayMs = 200;
    static constexpr int kReflexDelayMs = 500;

    OrderReflexService(OrderReflexCallbacks callbacks, OrderReflexConfig config,
                       OrderReflexEnvironment environment, QObject* parent = nullptr);
    ~OrderReflexService() override;

    void startWatching(const QString& orderLocalId);
    void stopWatching();

    bool isWatching() const { return isWatching_; }
    const QString& watchedId() const { return watchedId_; }
    bool isShowingDialog() const { return isShowingDialog_; }
    const OrderReflexConfig& config() const { return config_; }

private:
    void onStoreChanged();
    void onObserverResult(const std::vector<Order>& orders);
    QCoro::Task<void> reflexLocalOrderToUI(Order order);
    QCoro::Task<void> showUpdateConfirmation();
    QCoro::Task<void> dismissCurrentDialog();
    QCoro::Task<void> handleTerminalState(Order order, TerminalStateType state);
    bool ownerClosed() const;

    OrderReflexCallbacks callbacks_;
    OrderReflexConfig config_;
    OrderReflexEnvironment env_;
    QMetaObject::Connection subscription_;
    std::unique_ptr<ClockTimer> observerTimer_;
    std::unique_ptr<ClockTimer> reflexTimer_;
    std::shared_ptr<Order> pendingOrder_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QString watchedId_;
    bool isWatching_ = false;
    bool isShowingDialog_ = false;
    bool isShowingTerminalDialog_ = false;
};
