#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/completer.h"
#include "common/enums/order_enums.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_processing.h"
#include "domain/order_engine/merge_order_with_local.h"

class AppDatabase;
class OrderUseCase;

namespace QCoro {
template <typename T>
class Task;
}

// The priority of an order-processing job; the smaller number runs first. The numbers are
// stored with queued jobs and sit below the order-list jobs (5) and the table merges (10), so a
// single order never waits behind a bulk job.
enum class OrderProcessingPriority { ui = 1, server = 2, saveSyncResult = 3, pda = 4 };

// What a job answers: whether it stored its orders, the merge result of the order it was about
// (the refusal and its message when the merge with the stored copy was refused), and every order
// the job stored, in the order they were given.
struct ProcessResult {
    bool isSuccess = false;
    std::optional<MergeResult> mergeResult;
    std::vector<Order> storedOrders;
};

// The one place where an order that comes from elsewhere (a screen of this device, a handheld,
// the server, the upload's answer) is merged with its stored copy and stored. Jobs run one at a
// time in priority order (equal priorities first come, first served), so two changes of one
// order never interleave, even while a job waits on the kitchen displays or the e-invoice
// provider. Single-order jobs are kept in the `OrderProcessing` box from queueing until their
// save commits, and the record goes in the save's own transaction: a job cut off by a quit or a
// crash runs after the next start (`initialize`), and a job whose save committed never runs
// twice. A job that fails before its save is tried again a few times before it is dropped.
//
// Jobs that store several orders (a table merge, the two halves of a split) store them in one
// write transaction: either every order of the job is stored or none is.
class OrderProcessingService {
public:
    static constexpr std::int64_t kOrderListPriority = 5;
    static constexpr std::int64_t kMergePriority = 10;

    struct Environment {
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<OrderUseCase> orders;
        // CommonFunc::isCashier unless given.
        std::function<bool()> isCashier;
        // The order's amounts worked out again (merges and table merges).
        std::function<Order(const Order&)> recalculate;
        // Schedules the order's upload after `delaySeconds`; nothing is uploaded without it.
        std::function<void(const QString& localId, int delaySeconds)> scheduleSync;
        // Sends the order to the kitchen displays; true when every display took it.
        std::function<QCoro::Task<bool>(Order order)> sendOrderToKds;
        // Issues the order's e-invoice, writing its fields into the order; false on failure.
        std::function<QCoro::Task<bool>(Order& order)> publishEInvoice;
        // Removes the stored notice of an outside order.
        std::function<void(const QString& orderId)> removeExternalOrderNotification;
        // Works out again whether an outside order still needs its notice (and keeps or drops
        // it); nothing happens to notices without it.
        std::function<void(const Order& order)> processExternalOrderNotification;
        // Logs a table merge on the target (display names of both orders).
        std::function<void(Order& target, const QString& fromName, const QString& toName)>
            logMergeTable;
        // CommonFunc::randomId unless given.
        std::function<QString()> newLocalId;
        // How long one job waits for the kitchen displays: a display that stopped reading must
        // not hold every later order (and the handheld waiting on it) behind it.
        std::chrono::milliseconds kdsSendTimeout{5000};
        // A job that throws before its save committed (a busy store, say) runs again after these
        // pauses, then gives up; the change is then logged with telemetry and dropped.
        std::vector<std::chrono::milliseconds> retryPauses{std::chrono::milliseconds(1000),
                                                           std::chrono::milliseconds(3000)};
    };

    explicit OrderProcessingService(Environment environment);
    ~OrderProcessingService();
    OrderProcessingService(const OrderProcessingService&) = delete;
    OrderProcessingService& operator=(const OrderProcessingService&) = delete;

    // Queues one order: merged with its stored copy by `source`, stored, sent to the kitchen
    // displays, its e-invoice issued when asked, its upload scheduled.
    QCoro::Task<ProcessResult> addOrder(Order order, OrderProcessingPriority priority,
                                        OrderSource source, bool needPublishEInvoice = false,
                                        int syncDelay = 0);
    // Moves every line of `from` into `into` (new line ids, parent links kept), marks `from`
    // merged and stores both at once. The merge result carries `from` on success.
    QCoro::Task<ProcessResult> mergeOrders(Order from, Order into, OrderSource source);
    // Stores the given orders together after merging each with its stored copy: all of them or,
    // when one merge is refused or the store fails, none. Orders without a code take one from
    // the pool in the same transaction. The merge result is the last order's.
    QCoro::Task<ProcessResult> saveOrdersTogether(std::vector<Order> orders,
                                                  OrderProcessingPriority priority,
                                                  OrderSource source);

    // The server's open orders (the background fetch): the local open orders the list lacks
    // are asked for by id, then, on the cashier, each order is merged with its stored copy
    // (refused ones skipped), all are stored in one call and the ones waiting for upload are
    // scheduled; elsewhere the list is stored as it came. Not kept across a restart.
    QCoro::Task<ProcessResult> addOrderList(std::vector<Order> orders);

    // Queues every stored job again (nobody waits on them) and starts the worker.
    void initialize();
    // Drops every job, stored or not (signing in to another branch); callers waiting on a dropped
    // job get a failure.
    void clear();
    // The running worker ends after its current job; queued jobs stay for the next start.
    void stop();

    bool isProcessing() const { return processing_; }
    std::size_t pendingCount() const;
    // The merge with the stored copy as the jobs run it.
    MergeResult merge(Order order, OrderSource source) const;

    // The integer a priority is stored with, and back (ui for an unknown number).
    static std::int64_t priorityValue(OrderProcessingPriority priority);
    static OrderProcessingPriority priorityFromValue(std::int64_t value);

private:
    struct Job;
    QCoro::Task<ProcessResult> enqueue(std::shared_ptr<Job> job);
    QCoro::Task<void> work();
    QCoro::Task<ProcessResult> processSingle(Job& job, bool publish, int syncDelay);
    QCoro::Task<ProcessResult> processMerge(Order from, Order into, OrderSource source);
    QCoro::Task<ProcessResult> processTogether(std::vector<Order> orders, OrderSource source);
    QCoro::Task<ProcessResult> processList(std::vector<Order> orders);
    QCoro::Task<std::vector<Order>> fetchMissingOpenOrders(const std::vector<Order>& orders,
                                                           const std::vector<std::int64_t>& closed);
    std::shared_ptr<Job> singleJob(OrderProcessing record, bool publish, int syncDelay);
    void forget(Job& job);
    QCoro::Task<ProcessResult> runWithRetries(std::shared_ptr<Job> job);
    QCoro::Task<void> sendToKds(const Order& order);
    bool isCashier() const;

    Environment env_;
    std::vector<std::shared_ptr<Job>> queue_;
    std::uint64_t nextSequence_ = 0;
    bool processing_ = false;
    bool stop_ = false;
    std::shared_ptr<bool> alive_;
};
