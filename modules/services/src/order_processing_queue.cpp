#include "services/order_processing_queue.h"
#include "common/models/paged_list.h"
#include "data/order/server_order_page.h"
#include "data/order/load_orders_param.h"
#include <QCoro/QCoroTimer>
#include <QSet>

#include <QCoro/QCoroTask>
#include <QDateTime>

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "common/clock.h"
#include "common/with_timeout.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/utils/local_ids.h"
#include "data/app_database.h"
#include "data/entities/order/order_bill_info.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/order_item_attributes.h"
#include "data/entities/order/order_status.h"
#include "data/store/box.h"
#include "domain/order_use_case.h"

struct OrderProcessingService::Job {
    std::int64_t priority = 0;
    std::uint64_t sequence = 0;
    QString kind;
    // Single-order jobs only: the stored record, removed in the transaction of the job's save
    // (or once the job has ended without saving).
    std::optional<OrderProcessing> record;
    // The save committed and took the record with it: whatever fails later, the job is done.
    bool committed = false;
    std::function<QCoro::Task<ProcessResult>(Job&)> process;
    Completer<ProcessResult> done;
};

namespace {

QString queueNowText() {
    return Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool queueHasPrintPlaces(const Order& order) {
    for (const OrderItem& line : order.orderItems) {
        if (line.printPlaces && !line.printPlaces->isEmpty()) return true;
    }
    return false;
}

}  // namespace

OrderProcessingService::OrderProcessingService(Environment environment)
    : env_(std::move(environment)), alive_(std::make_shared<bool>(true)) {
    if (!env_.newLocalId) env_.newLocalId = [] { return CommonFunc::randomId(); };
}

OrderProcessingService::~OrderProcessingService() {
    *alive_ = false;
}

std::int64_t OrderProcessingService::priorityValue(OrderProcessingPriority priority) {
    return static_cast<std::int64_t>(priority);
}

OrderProcessingPriority OrderProcessingService::priorityFromValue(std::int64_t value) {
    switch (value) {
        case 2: return OrderProcessingPriority::server;
        case 3: return OrderProcessingPriority::saveSyncResult;
        case 4: return OrderProcessingPriority::pda;
        default: return OrderProcessingPriority::ui;
    }
}

bool OrderProcessingService::isCashier() const {
    return env_.isCashier ? env_.isCashier() : CommonFunc::isCashier();
}

std::size_t OrderProcessingService::pendingCount() const {
    return queue_.size();
}

MergeResult OrderProcessingService::merge(Order order, OrderSource source) const {
    return mergeOrderWithLocal(
        std::move(order), source,
        env_.orders->mergeEnvironment([this] { return isCashier(); }, env_.recalculate));
}

std::shared_ptr<OrderProcessingService::Job> OrderProcessingService::singleJob(
    OrderProcessing record, bool publish, int syncDelay) {
    auto job = std::make_shared<Job>();
    job->priority = record.priority;
    job->kind = QStringLiteral("OrderProcessItem");
    job->record = record;
    job->process = [this, publish, syncDelay](Job& self) {
        return processSingle(self, publish, syncDelay);
    };
    return job;
}

QCoro::Task<ProcessResult> OrderProcessingService::addOrder(Order order,
                                                            OrderProcessingPriority priority,
                                                            OrderSource source,
                                                            bool needPublishEInvoice,
                                                            int syncDelay) {
    OrderProcessing record;
    record.processingId = env_.newLocalId();
    record.orderJson = order.toJson();
    record.orderSource = enumId(source);
    record.priority = priorityValue(priority);
    auto job = singleJob(std::move(record), needPublishEInvoice, syncDelay);
    try {
        // Kept before it is queued: a quit from here on still finds the job at the next start.
        env_.database->box<OrderProcessing>().put(*job->record);
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
        throw;
    }
    co_return co_await enqueue(std::move(job));
}

QCoro::Task<ProcessResult> OrderProcessingService::mergeOrders(Order from, Order into,
                                                               OrderSource source) {
    auto job = std::make_shared<Job>();
    job->priority = kMergePriority;
    job->kind = QStringLiteral("MergeOrderProcessItem");
    job->process = [this, from = std::move(from), into = std::move(into), source](Job&) {
        return processMerge(from, into, source);
    };
    co_return co_await enqueue(std::move(job));
}

QCoro::Task<ProcessResult> OrderProcessingService::saveOrdersTogether(
    std::vector<Order> orders, OrderProcessingPriority priority, OrderSource source) {
    auto job = std::make_shared<Job>();
    job->priority = priorityValue(priority);
    job->kind = QStringLiteral("OrdersTogetherProcessItem");
    job->process = [this, orders = std::move(orders), source](Job&) {
        return processTogether(orders, source);
    };
    co_return co_await enqueue(std::move(job));
}

QCoro::Task<ProcessResult> OrderProcessingService::addOrderList(std::vector<Order> orders) {
    auto job = std::make_shared<Job>();
    job->priority = kOrderListPriority;
    job->kind = QStringLiteral("OrderListProcessItem");
    job->process = [this, orders = std::move(orders)](Job&) { return processList(orders); };
    co_return co_await enqueue(std::move(job));
}

QCoro::Task<ProcessResult> OrderProcessingService::enqueue(std::shared_ptr<Job> job) {
    job->sequence = nextSequence_++;
    queue_.push_back(job);
    runGuarded(work(), "OrderProcessingService");
    co_return co_await job->done.future();
}

void OrderProcessingService::initialize() {
    try {
        for (OrderProcessing& record : env_.database->box<OrderProcessing>().getAll()) {
            auto job = singleJob(std::move(record), false, 0);
            job->sequence = nextSequence_++;
            queue_.push_back(std::move(job));
        }
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
    }
    runGuarded(work(), "OrderProcessingService");
}

void OrderProcessingService::clear() {
    // A caller still waiting on a dropped job hears that it was not stored instead of waiting
    // for ever.
    std::vector<std::shared_ptr<Job>> dropped = std::move(queue_);
    queue_.clear();
    for (const auto& job : dropped) job->done.tryComplete(ProcessResult{});
    env_.database->box<OrderProcessing>().removeAll();
}

void OrderProcessingService::stop() {
    stop_ = true;
}

void OrderProcessingService::forget(Job& job) {
    if (job.committed || !job.record || !job.record->id) return;
    try {
        env_.database->box<OrderProcessing>().remove(*job.record->id);
        job.committed = true;
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, true, false});
    }
}

QCoro::Task<ProcessResult> OrderProcessingService::runWithRetries(std::shared_ptr<Job> job) {
    const std::shared_ptr<bool> alive = alive_;
    for (std::size_t attempt = 0;; ++attempt) {
        std::exception_ptr error;
        try {
            co_return co_await job->process(*job);
        } catch (...) {
            error = std::current_exception();
        }
        // Once the save committed the change is in the store: running the job again would store
        // it twice and notify the kitchen twice.
        // Only stored single-order jobs are tried again: the others have their caller waiting,
        // which hears the failure and decides.
        if (!*alive || !job->record || job->committed || attempt >= env_.retryPauses.size() ||
            stop_) {
            std::rethrow_exception(error);
        }
        LogUtils::error(error, {},
                        LogOptions{Json{{"retry", attempt + 1}, {"type", job->kind.toStdString()}},
                                   false, false});
        co_await Clock::instance().sleep(env_.retryPauses[attempt]);
        if (!*alive) std::rethrow_exception(error);
    }
}

QCoro::Task<void> OrderProcessingService::work() {
    if (processing_) co_return;
    processing_ = true;
    stop_ = false;
    const std::shared_ptr<bool> alive = alive_;
    while (!queue_.empty() && !stop_) {
        const auto next = std::min_element(
            queue_.begin(), queue_.end(), [](const auto& a, const auto& b) {
                return a->priority != b->priority ? a->priority < b->priority
                                                  : a->sequence < b->sequence;
            });
        std::shared_ptr<Job> job = *next;
        queue_.erase(next);
        try {
            ProcessResult result = co_await runWithRetries(job);
            if (!*alive) co_return;
            forget(*job);
            job->done.tryComplete(std::move(result));
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            if (!*alive) co_return;
            Json details = {{"priority", job->priority}, {"type", job->kind.toStdString()}};
            details["order"] = job->record ? Json(job->record->orderJson.toStdString()) : Json();
            LogUtils::error(error, {}, LogOptions{details, true, true});
            if (stop_ && !job->committed) {
                // Signing out cut the retries short: the job stays stored for the next start.
            } else {
                forget(*job);
            }
            job->done.tryCompleteError(error);
        }
    }
    processing_ = false;
}

QCoro::Task<void> OrderProcessingService::sendToKds(const Order& order) {
    if (!env_.sendOrderToKds || !isCashier() || !queueHasPrintPlaces(order)) co_return;
    try {
        const bool taken = co_await withTimeout(env_.sendOrderToKds(order), env_.kdsSendTimeout,
                                                [] { return false; });
        if (!taken) {
            Log::e(QStringLiteral("Kitchen displays did not take order ") + order.localId,
                   QStringLiteral("OrderProcessingService"));
        }
    } catch (...) {
        // A display that cannot be reached never holds up storing the order.
    }
}

QCoro::Task<ProcessResult> OrderProcessingService::processSingle(Job& job, bool publish,
                                                                 int syncDelay) {
    const OrderProcessing& record = *job.record;
    Order incoming = Order::fromJson(record.orderJson);
    MergeResult merged = merge(std::move(incoming), orderSourceFromValue(record.orderSource));
    if (!merged.isSuccess) co_return ProcessResult{false, std::move(merged), {}};
    if (!isCashier()) merged.order.setSyncFlag(SyncFlag::synced);

    // The order and the end of its job commit together: a crash before leaves both to run
    // again, a crash after leaves neither.
    Order saved;
    env_.database->store().runInTransaction([&] {
        saved = env_.orders->saveOrder(merged.order);
        if (record.id) env_.database->box<OrderProcessing>().remove(*record.id);
    });
    job.committed = true;
    co_await sendToKds(saved);
    if (saved.synFlag && *saved.synFlag == 1) {
        if (publish && env_.publishEInvoice) {
            Order invoiced = saved.clone();
            if (co_await env_.publishEInvoice(invoiced)) {
                // The await let other work run: only the invoice fields go onto the order as it
                // is stored now.
                saved = env_.orders->safeUpdateOrder(saved, [&invoiced](Order current) {
                    current.urlLookup = invoiced.urlLookup;
                    current.searchKey = invoiced.searchKey;
                    current.sellerTaxCode = invoiced.sellerTaxCode;
                    current.invoiceNo = invoiced.invoiceNo;
                    current.codeOfTax = invoiced.codeOfTax;
                    current.eInvoice = invoiced.eInvoice;
                    return current;
                });
            }
        }
        if (env_.scheduleSync) env_.scheduleSync(saved.localId, syncDelay);
    }
    if (!OrderInfoExt::isPending(saved) && OrderInfoExt::isCancelOrRejected(saved) &&
        env_.removeExternalOrderNotification) {
        env_.removeExternalOrderNotification(saved.localId);
    }
    co_return ProcessResult{true, merged.copyWith(saved), {saved}};
}

QCoro::Task<ProcessResult> OrderProcessingService::processMerge(Order from, Order into,
                                                                OrderSource source) {
    const QString now = queueNowText();
    const QString fromName = OrderNameExt::orderName(from);
    const QString toName = OrderNameExt::orderName(into);

    into.action = QStringLiteral("merge_table");
    into.versionCode += 1;
    into.lastUpdateLocal = now;
    if (!(from.status && *from.status == 4)) into.status = from.status;
    into.mergedOrderId = from.localId;
    Json billInfo = OrderBillInfoExt::mapBillInfo(into);
    Json ids = billInfo.contains("merge_order_ids") && billInfo["merge_order_ids"].is_array()
                   ? billInfo["merge_order_ids"]
                   : Json::array();
    ids.push_back(from.localId.toStdString());
    billInfo["merge_order_ids"] = ids;
    into.billInfo = QString::fromStdString(billInfo.dump());

    from.versionCode += 1;
    from.lastUpdateLocal = now;
    from.status = 8;

    std::map<QString, QString> newIds;
    for (const OrderItem& line : from.orderItems) newIds[line.orderProductLocalId] = env_.newLocalId();
    std::vector<OrderItem> target = into.orderItems.items();
    std::vector<OrderItem> source_lines = from.orderItems.items();
    for (OrderItem& line : source_lines) {
        OrderItem moved = line.clone(into.localId, newIds[line.orderProductLocalId]);
        moved.lastUpdate = now;
        moved.tableId = into.tableId;
        moved.tableName = into.tableName;
        moved.areaId = into.areaId;
        moved.areaName = into.areaName;
        moved.orderProductVersionCode += 1;
        if (line.orderProductParentId) {
            const auto parent = newIds.find(*line.orderProductParentId);
            if (parent != newIds.end()) moved.orderProductParentId = parent->second;
        }
        target.push_back(std::move(moved));
        line.status = 8;
        line.orderProductVersionCode += 1;
        line.lastUpdateLocal = now;
    }
    from.orderItems.set(std::move(source_lines));
    into.orderItems.set(std::move(target));

    MergeResult mergedFrom = merge(std::move(from), source);
    if (!mergedFrom.isSuccess) co_return ProcessResult{false, std::move(mergedFrom), {}};
    MergeResult mergedInto = merge(std::move(into), source);
    if (!mergedInto.isSuccess) co_return ProcessResult{false, std::move(mergedInto), {}};

    Order a = std::move(mergedFrom.order);
    Order b = env_.recalculate ? env_.recalculate(mergedInto.order) : mergedInto.order;
    b.setSyncFlag(SyncFlag::prepareSync);
    if (env_.logMergeTable) env_.logMergeTable(b, fromName, toName);
    // The merged-away order travels to the server inside the target, never on its own.
    a.setSyncFlag(SyncFlag::synced);

    env_.database->store().runInTransaction([&] {
        a = env_.orders->saveOrder(a);
        b = env_.orders->saveOrder(b);
    });
    co_await sendToKds(a);
    co_await sendToKds(b);
    if (env_.scheduleSync) env_.scheduleSync(b.localId, 0);
    co_return ProcessResult{true, MergeResult::success(a), {a, b}};
}

QCoro::Task<ProcessResult> OrderProcessingService::processTogether(std::vector<Order> orders,
                                                                   OrderSource source) {
    std::vector<Order> accepted;
    std::optional<MergeResult> last;
    for (Order& order : orders) {
        MergeResult merged = merge(std::move(order), source);
        if (!merged.isSuccess) co_return ProcessResult{false, std::move(merged), {}};
        if (!isCashier()) merged.order.setSyncFlag(SyncFlag::synced);
        accepted.push_back(merged.order);
        last = std::move(merged);
    }
    env_.database->store().runInTransaction([&] {
        for (Order& order : accepted) order = env_.orders->saveOrder(order);
    });
    for (const Order& order : accepted) {
        co_await sendToKds(order);
        if (order.synFlag && *order.synFlag == 1 && env_.scheduleSync) {
            env_.scheduleSync(order.localId, 0);
        }
    }
    if (last && !accepted.empty()) last = last->copyWith(accepted.back());
    co_return ProcessResult{true, std::move(last), std::move(accepted)};
}

// Statuses of orders that are over: merged (8), cancelled (5), rejected (2), and the shop's
// completed status when it has one.
namespace {
std::vector<std::int64_t> orderListClosedStatuses(OrderUseCase& orders) {
    std::vector<std::int64_t> closed{5, 8, 2};
    if (const auto completed = orders.loadCompletedOrderStatus(); completed && completed->statusId) {
        closed.insert(closed.begin(), *completed->statusId);
    }
    return closed;
}
}  // namespace

QCoro::Task<std::vector<Order>> OrderProcessingService::fetchMissingOpenOrders(
    const std::vector<Order>& orders, const std::vector<std::int64_t>& closed) {
    LoadOrdersParam open;
    open.excludeStatusIds = closed;
    open.orderTypeIds = std::vector<std::int64_t>{3, 1, 2, 5};
    QSet<QString> listed;
    for (const Order& order : orders) listed.insert(order.localId);
    QStringList missing;
    for (const Order& order : env_.orders->loadOrders(open)) {
        if (!listed.contains(order.localId)) missing << order.localId;
    }
    std::vector<Order> found;
    if (missing.isEmpty()) co_return found;
    for (std::int64_t page = 1;; ++page) {
        GetListOrderParam param(20, page);
        param.orderIds = missing;
        PagedList<Order> answer;
        try {
            answer = co_await env_.orders->getListOrder(std::move(param));
        } catch (...) {
            // What arrived so far still counts; the next fetch asks again.
            LogUtils::error(std::current_exception());
            break;
        }
        if (answer.items.isEmpty()) break;
        for (Order& order : answer.items) found.push_back(std::move(order));
        const bool full = answer.itemPerPage && answer.items.size() >= *answer.itemPerPage;
        const bool more = answer.currentPage < answer.totalPage ||
                          (answer.totalItem == std::int64_t(0) && answer.itemPerPage && full);
        if (!more) break;
    }
    co_return found;
}

QCoro::Task<ProcessResult> OrderProcessingService::processList(std::vector<Order> orders) {
    const std::vector<std::int64_t> closed = orderListClosedStatuses(*env_.orders);
    for (Order& order : co_await fetchMissingOpenOrders(orders, closed)) {
        orders.push_back(std::move(order));
    }
    if (!isCashier()) {
        env_.orders->saveOrders(orders);
        co_return ProcessResult{true, std::nullopt, std::move(orders)};
    }
    std::vector<Order> accepted;
    QStringList toUpload;
    int merged = 0;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const Order& incoming = orders[i];
        const bool over = incoming.status && std::find(closed.begin(), closed.end(),
                                                       *incoming.status) != closed.end();
        if (over || !OrderInfoExt::isPending(incoming)) {
            if (OrderInfoExt::isCancelOrRejected(incoming)) {
                if (env_.removeExternalOrderNotification) {
                    env_.removeExternalOrderNotification(incoming.localId);
                }
            } else if (env_.processExternalOrderNotification) {
                env_.processExternalOrderNotification(incoming);
            }
        }
        MergeResult result = merge(incoming, OrderSource::server);
        if (!result.isSuccess) continue;
        if (result.order.synFlag == std::int64_t(1)) toUpload << result.order.localId;
        accepted.push_back(std::move(result.order));
        // A long list must not freeze the screens: let the event loop breathe between batches.
        if (++merged % 10 == 0 && i + 1 < orders.size()) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        }
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!accepted.empty()) env_.orders->saveOrders(accepted);
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (env_.scheduleSync) {
        for (const QString& id : std::as_const(toUpload)) env_.scheduleSync(id, 0);
    }
    co_return ProcessResult{true, std::nullopt, std::move(accepted)};
}
