#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "common/json.h"
#include "data/entities/order/order_status.h"
#include "data/entities/order/order_sync_schedule.h"
#include "domain/order/sync_order_result.h"

class AppDatabase;
class AppPreferences;
class ClockTimer;
class OrderUseCase;

namespace QCoro {
template <typename T>
class Task;
}

// Uploads the orders saved on this device, one at a time, in the order they were scheduled.
// Each order has one persisted schedule (the `OrderSyncSchedule` box), so nothing waiting is
// lost by a restart. Server trouble (5xx, time-outs) pauses every upload for a growing cool-down
// and moves the failing order behind the others; other refusals count against the order until
// it is marked failed; a running total of given-up uploads stops the driver at the maximum.
// All waits are on the Clock, so tests run hours of back-off in no time.
//
// An upload that may have reached the server is sent again only by this driver and only as the
// same idempotent request (the order's local id and version): the server answers a version it
// holds with "order_duplicate", which counts as uploaded.
class OrderSyncService : public QObject {
    Q_OBJECT
public:
    using OnSuccess = std::function<void(const SyncOrderResult&)>;
    using Report = std::function<void(const QString& title, const QString& message, const Json& details)>;

    struct Options {
        // The pause after every pass of the loop.
        std::chrono::milliseconds passPause{1000};
        // The audit that re-schedules waiting orders without a schedule.
        std::chrono::milliseconds auditPeriod{300'000};
        // The total of given-up uploads at which the driver stops; 5 unless given.
        std::function<std::int64_t()> maxErrorCount;
        // Only the shop's cashier device uploads; CommonFunc::isCashier unless given.
        std::function<bool()> isCashier;
        // Takes the server's copy of an order. By default it is stored unless the stored order
        // holds a newer version not uploaded yet (edited while the upload was in flight).
        std::function<void(Order)> handOver;
        // Team-chat error cards; the ErrorChatLog of the container unless given.
        Report report;
        // Where the three counters live across restarts; in memory when null.
        std::shared_ptr<AppPreferences> preferences;
    };

    static constexpr const char* kTotalSyncErrorCount = "totalSyncErrorCount";
    static constexpr const char* kServerErrorsCount = "serverErrorsCount";
    static constexpr const char* kSyncCooldownUntil = "syncCooldownUntilTimestamp";

    OrderSyncService(std::shared_ptr<OrderUseCase> orders, std::shared_ptr<AppDatabase> database);
    OrderSyncService(std::shared_ptr<OrderUseCase> orders, std::shared_ptr<AppDatabase> database,
                     Options options);
    ~OrderSyncService() override;

    // Reads the stored schedules, starts the loop and the audit.
    void initialize();
    // Stops the loop and the audit; schedules stay.
    void dispose();

    void scheduleSync(const QString& localId, std::chrono::seconds delay = {},
                      OnSuccess onSuccess = {});
    // Schedules every waiting or failed order after resetting the cool-down and the total.
    void syncPendingOrders();
    bool containsOrderId(const QString& localId) const;
    void resetCooldown();

    std::int64_t totalSyncErrorCount() const;
    void setTotalSyncErrorCount(std::int64_t value);
    bool shouldStop() const { return shouldStop_; }
    void setShouldStop(bool stop);
    std::int64_t serverErrorsCount() const;
    // What is left of the cool-down, measured on the monotonic clock: setting the wall clock
    // back (a corrected system time) neither lengthens nor restarts it.
    std::chrono::milliseconds cooldownRemaining() const;
    // Uploads have stopped (the error total reached the maximum, or the server turned uploads
    // off): the cashier is told through uploadStateChanged.
    bool isStopped() const { return shouldStop_ && !disposed_; }
    bool isProcessing() const { return processing_; }
    int scheduleCount() const { return int(order_.size()); }
    std::optional<std::int64_t> scheduleTimeOf(const QString& localId) const;

signals:
    // The loop ended: no schedule is left, or the driver stopped.
    void idle();
    // Uploads stopped or started again, or an order gave up after its last try (`localId`, empty
    // for a change of the whole upload). The screens show waiting and failed orders from it.
    void uploadStateChanged(bool stopped, const QString& failedOrderId);

private:
    struct Pick {
        QString scheduleId;
        Order order;
    };

    void startSync();
    QCoro::Task<void> process();
    QCoro::Task<std::optional<Pick>> getOrderToSync();
    QCoro::Task<bool> serverHoldsFinishedCopy(const Order& order);
    void handleSyncLoopDetected(const QString& scheduleId, const Order& order);
    std::optional<Order> checkMergedOrders(const Order& order, QStringList& seen);
    QCoro::Task<void> processSingleOrder(Order order, quint64 revision, OnSuccess onSuccess);
    void handleSyncSuccess();
    void handleSyncError(std::exception_ptr error, const Order& order, quint64 revision);
    void increaseLocalCountFail(const Order& order, quint64 revision);
    void rescheduleToEnd(const QString& localId);
    void removeScheduleIfUnchanged(const QString& localId, quint64 revision);
    void cleanupSchedule(const QString& localId);
    void rescheduleMissingOrders();
    void storeOrderCopy(Order copy);
    void applyCooldownPeriod(std::int64_t serverErrors);
    std::int64_t readCounter(const char* key) const;
    void writeCounter(const char* key, std::int64_t value);
    std::int64_t maxErrorCount() const;
    void report(const QString& title, const QString& message, Json details) const;

    std::shared_ptr<OrderUseCase> orders_;
    std::shared_ptr<AppDatabase> database_;
    Options options_;
    QStringList order_;  // schedule order: insertion order decides which due order goes first
    QHash<QString, OrderSyncSchedule> schedules_;
    QHash<QString, OnSuccess> callbacks_;
    // Raised by every scheduleSync: an upload ends only the schedule it started from, never one
    // renewed while it was in flight (two schedules may share a millisecond).
    QHash<QString, quint64> revisions_;
    quint64 nextRevision_ = 0;
    // When each schedule falls due on Clock::monotonicMs. The stored schedule time is wall time
    // and only seeds this at initialize (capped like the cool-down), so a clock set back does
    // not hold an order for hours.
    QHash<QString, qint64> dueAt_;
    QHash<QString, std::int64_t> memoryCounters_;
    std::optional<OrderStatus> completedStatus_;
    std::unique_ptr<ClockTimer> audit_;
    // The end of the cool-down on Clock::monotonicMs; the stored wall-clock deadline only
    // carries a cool-down over a restart, capped at the longest step.
    qint64 cooldownEndMonotonic_ = 0;
    bool shouldStop_ = true;
    bool disposed_ = true;
    bool processing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
