#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <stdexcept>
#include <vector>

#include "common/clock.h"
#include "resources/app_locale.h"
#include "resources/s.h"
#include "table_orders/table_orders_bloc.h"
#include "widget_test_support.h"

namespace table_orders_test {

inline Area area(std::int64_t id, const QString& name, std::optional<double> size = std::nullopt) {
    Area a;
    a.areaId = id;
    a.name = name;
    a.width = size;
    a.height = size;
    return a;
}

inline Table table(std::int64_t id, std::optional<std::int64_t> areaId, const QString& name = {}) {
    Table t;
    t.tableId = id;
    t.areaId = areaId;
    t.name = name.isEmpty() ? QStringLiteral("B%1").arg(id) : name;
    return t;
}

inline Order order(const QString& localId, std::optional<std::int64_t> tableId,
                   const QString& tableName = {}) {
    Order o;
    o.localId = localId;
    o.code = localId;
    o.tableId = tableId;
    if (!tableName.isEmpty()) o.tableName = tableName;
    o.status = 0;
    return o;
}

// The map's outside world, held in plain fields that a test changes between events.
struct FakeTableMap {
    ShopOptions options;
    QList<Area> areas;
    QList<Table> tables;
    std::vector<OrderStatus> statuses;
    std::vector<Order> stored;
    QList<TableLockState> locks;
    bool permission = true;
    // Throws the message instead of answering when set.
    std::optional<QString> serverRefusal;

    int watches = 0;
    LoadOrdersParam watchedParam;
    std::function<void(std::vector<Order>)> watcher;
    std::vector<std::pair<QString, std::int64_t>> serverCalls;  // "lock"/"unlock", table
    std::vector<QString> toasts;                                 // "ok: …" / "error: …"
    int loadingShown = 0;
    int loadingClosed = 0;
    std::vector<std::function<void()>> lockListeners;

    void announceLocks() {
        for (auto& listener : lockListeners) listener();
    }

    TableOrdersEnvironment environment() {
        TableOrdersEnvironment env;
        env.shopOptions = [this] { return options; };
        env.loadAreas = [this] { return areas; };
        env.loadTables = [this] { return tables; };
        env.loadAllOrderStatuses = [this] { return statuses; };
        env.loadOrders = [this](const LoadOrdersParam&) { return stored; };
        env.fetchOrders = []() -> QCoro::Task<void> { co_return; };
        env.watchOrders = [this](const LoadOrdersParam& param,
                                 std::function<void(std::vector<Order>)> callback) {
            ++watches;
            watchedParam = param;
            watcher = std::move(callback);
            return std::make_unique<QObject>();
        };
        env.lockStates = [this] { return locks; };
        env.setLocked = [this](std::int64_t id) {
            locks.erase(std::remove_if(locks.begin(), locks.end(),
                                       [id](const TableLockState& s) { return s.tableId == id; }),
                        locks.end());
        };
        env.setUnlocked = [this](std::int64_t id) {
            env_setLocked(id);
            locks.push_back({id, false, Clock::instance().nowMs() + 1200 * 1000});
        };
        env.onLockStatesChanged = [this](QObject*, std::function<void()> changed) {
            lockListeners.push_back(std::move(changed));
        };
        env.lockOnServer = [this](std::int64_t id) -> QCoro::Task<void> {
            serverCalls.emplace_back(QStringLiteral("lock"), id);
            if (serverRefusal) throw std::runtime_error(serverRefusal->toStdString());
            co_return;
        };
        env.unlockOnServer = [this](std::int64_t id) -> QCoro::Task<void> {
            serverCalls.emplace_back(QStringLiteral("unlock"), id);
            if (serverRefusal) throw std::runtime_error(serverRefusal->toStdString());
            co_return;
        };
        env.checkPermission = [this](Permission) { return permission; };
        env.showLoading = [this] { ++loadingShown; };
        env.closeLoading = [this] { ++loadingClosed; };
        env.showToastSuccess = [this](const QString& text) { toasts.push_back("ok: " + text); };
        env.showToastError = [this](const QString& text) { toasts.push_back("error: " + text); };
        return env;
    }

private:
    void env_setLocked(std::int64_t id) {
        locks.erase(std::remove_if(locks.begin(), locks.end(),
                                   [id](const TableLockState& s) { return s.tableId == id; }),
                    locks.end());
    }
};

inline void loadTexts() { S::load(AppLocale{QStringLiteral("vi"), std::nullopt}); }

// Lets queued events and their handlers run.
inline void settle() { widget_test::spin(); }

}  // namespace table_orders_test
