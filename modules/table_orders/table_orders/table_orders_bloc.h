#pragma once

#include <QList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/bloc/bloc.h"
#include "common/enums/permission.h"
#include "data/entities/order/order_status.h"
#include "data/entities/shop/shop_options.h"
#include "data/order/load_orders_param.h"
#include "table_orders/table_orders_state.h"

class ClockTimer;

struct OnInitTableOrders {};
struct OnLoadOrders {};
struct OnReFetchOrders {};
struct OnReloadLocalData {};
struct OnUpdateOrders {
    std::vector<Order> orders;
};
struct OnChangeAreaTab {
    std::int64_t index = 0;
};
struct OnLockTableForOnlineOrder {
    std::int64_t tableId = 0;
};
struct OnUnlockTableForOnlineOrder {
    std::int64_t tableId = 0;
};
struct OnRefreshTableLockStates {};

// What the table map reads and asks outside itself; tests replace it.
struct TableOrdersEnvironment {
    std::function<ShopOptions()> shopOptions;
    std::function<QList<Area>()> loadAreas;
    std::function<QList<Table>()> loadTables;
    std::function<std::vector<OrderStatus>()> loadAllOrderStatuses;
    std::function<std::vector<Order>(const LoadOrdersParam&)> loadOrders;
    // Pulls the server's open orders into the store; reports its own failures.
    std::function<QCoro::Task<void>()> fetchOrders;
    // Watches the stored orders matching the query and calls back with the list after each
    // settled change (not for the state at the start). The watch ends with the returned object.
    std::function<std::unique_ptr<QObject>(const LoadOrdersParam&,
                                           std::function<void(std::vector<Order>)>)>
        watchOrders;

    // The device's QR-ordering locks.
    std::function<QList<TableLockState>()> lockStates;
    std::function<void(std::int64_t)> setLocked;
    std::function<void(std::int64_t)> setUnlocked;
    // Calls back after every change of the lock records, while `context` lives.
    std::function<void(QObject* context, std::function<void()>)> onLockStatesChanged;
    // The server's lock; both throw on refusal.
    std::function<QCoro::Task<void>(std::int64_t)> lockOnServer;
    std::function<QCoro::Task<void>(std::int64_t)> unlockOnServer;

    // Granted, or false after the refusal toast.
    std::function<bool(Permission)> checkPermission;
    std::function<void()> showLoading;
    std::function<void()> closeLoading;
    std::function<void(const QString&)> showToastSuccess;
    std::function<void(const QString&)> showToastError;

    // From the container's use cases and services, the store and the window's overlays.
    static TableOrdersEnvironment standard();
};

// The table map's state machine: areas, tables, the open orders of the shop kept current from
// the store, the order statuses, the QR-ordering locks and the display switches of the shop.
// Every event starts when it arrives; a handler that waits lets later events run meanwhile.
class TableOrdersBloc : public Bloc<TableOrdersState> {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kCountdownEvery{30};
    // Opening a table to QR ordering lets guests order on it: it asks for this right.
    static constexpr Permission kLockPermission = Permission::addEditOrder;

    explicit TableOrdersBloc(TableOrdersEnvironment environment, QObject* parent = nullptr);
    ~TableOrdersBloc() override;

    // While paused, order lists are held (the last one) instead of shown.
    void pauseUpdateOrders();
    void resumeUpdateOrders();
    bool isPaused() const { return paused_; }

    // Stops the watcher, the timer and the lock subscription, then closes.
    void closeTableOrders();

    // The query of the map's open orders over the current uncompleted statuses.
    LoadOrdersParam createLocalParam() const;
    const std::vector<std::int64_t>& uncompletedStatusIds() const { return uncompletedStatusIds_; }
    bool isWatching() const { return observer_ != nullptr; }

    static std::vector<std::int64_t> uncompletedOrderStatusIds(
        const std::vector<OrderStatus>& statuses);

private:
    void reloadLocalData(Emitter<TableOrdersState>& emitter);
    void showOrders(std::vector<Order> orders, Emitter<TableOrdersState>& emitter);
    void startObserver();
    void onCountdownTick();
    std::map<std::int64_t, TableLockState> readLockStates() const;
    // Expired unlock windows that the device's sweep removed are locked on the server too.
    void tellServerOfExpiredWindows(const std::map<std::int64_t, TableLockState>& before,
                                    const std::map<std::int64_t, TableLockState>& after);
    QCoro::Task<void> changeLock(std::int64_t tableId, bool lock,
                                 Emitter<TableOrdersState>& emitter);

    TableOrdersEnvironment env_;
    std::unique_ptr<QObject> observer_;
    std::unique_ptr<ClockTimer> countdown_;
    std::unique_ptr<QObject> lockSubscription_;
    std::vector<std::int64_t> uncompletedStatusIds_;
    std::vector<std::int64_t> watchedStatusIds_;
    bool paused_ = false;
    std::optional<std::vector<Order>> pendingOrders_;
};
