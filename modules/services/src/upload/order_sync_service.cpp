#include "services/upload/order_sync_service.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/sign_out_participants.h"
#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/entities/order/order_bill_info.h"
#include "data/store/box.h"
#include "domain/order/order_sync_retry_config.h"
#include "domain/order_use_case.h"
#include "network/error_handler.h"
#include "network/transport_error.h"

#include <QCoro/QCoroTask>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr auto kUploadScheduleLocalId = store::P<&OrderSyncSchedule::localId>;

// The bill-info mark of a finished order: none when absent or unreadable.
std::optional<bool> uploadIsCompleted(const Order& order) {
    if (!order.billInfo) return std::nullopt;
    const Json text = Json(order.billInfo->toStdString());
    const std::optional<Json> bill = ParseUtils::getMap(text);
    if (!bill) return std::nullopt;
    const auto it = bill->find("is_completed");
    if (it == bill->end() || it->is_null()) return std::nullopt;
    return ParseUtils::getBool(*it);
}

bool uploadHasPayments(const Order& order) {
    if (!order.multipayMethod) return false;
    const QString text = order.multipayMethod->trimmed();
    return !text.isEmpty() && text != QLatin1String("[]") && text != QLatin1String("null");
}

// Server trouble rather than a refusal of this order: 5xx and the client's time-outs. A 5xx
// without a readable body reaches us as the client's default code, so the answer's own status
// is looked at too: a proxy's bare 502 is as transient as the server's own 503.
bool uploadIsServerClass(const Failure& failure) {
    const qint64 code = failure.errorCode;
    if ((code >= 500 && code <= 599) || code == -1 || code == -3 || code == -4) return true;
    if (!failure.error) return false;
    try {
        std::rethrow_exception(failure.error);
    } catch (const TransportError& transport) {
        return transport.response && transport.response->statusCode >= 500 &&
               transport.response->statusCode <= 599;
    } catch (...) {
    }
    return false;
}

constexpr qint64 kUploadNoInternet = -6;

}  // namespace

OrderSyncService::OrderSyncService(std::shared_ptr<OrderUseCase> orders,
                                   std::shared_ptr<AppDatabase> database)
    : OrderSyncService(std::move(orders), std::move(database), Options()) {}

OrderSyncService::OrderSyncService(std::shared_ptr<OrderUseCase> orders,
                                   std::shared_ptr<AppDatabase> database, Options options)
    : orders_(std::move(orders)), database_(std::move(database)), options_(std::move(options)) {
    if (options_.preferences) {
        for (const char* key : {kTotalSyncErrorCount, kServerErrorsCount, kSyncCooldownUntil}) {
            memoryCounters_[QString::fromLatin1(key)] =
                options_.preferences->getInt(QString::fromLatin1(key)).value_or(0);
        }
    }
    // A cool-down that was running at the last quit is waited out, but never longer than the
    // longest step: a deadline written before the wall clock was set back would otherwise
    // pause every upload for as long as the clock was wrong.
    const std::int64_t longest =
        std::chrono::milliseconds(OrderSyncRetryConfig::getDelay(std::numeric_limits<std::int64_t>::max()))
            .count();
    cooldownEndMonotonic_ = Clock::instance().monotonicMs() +
                            std::clamp<std::int64_t>(
                                readCounter(kSyncCooldownUntil) - Clock::instance().nowMs(), 0, longest);
    OrderUseCase::UploadHooks& hooks = orders_->uploadHooks();
    hooks.effects.scheduleSync = [this](const QString& localId, std::chrono::seconds delay) {
        scheduleSync(localId, delay);
    };
    hooks.effects.countGivenUpUpload = [this] {
        setTotalSyncErrorCount(totalSyncErrorCount() + 1);
    };
    hooks.uploadScheduled = [this](const QString& localId) { return containsOrderId(localId); };
    if (!hooks.effects.signOut) {
        hooks.effects.signOut = [] {
            CommonFunc::LogoutOptions logout;
            logout.ignoreCallApi = true;
            runGuarded(CommonFunc::logout(logout), "OrderSyncService.signOut");
        };
    }
}

OrderSyncService::~OrderSyncService() {
    *alive_ = false;
    OrderUseCase::UploadHooks& hooks = orders_->uploadHooks();
    hooks.effects.scheduleSync = {};
    hooks.effects.countGivenUpUpload = {};
    hooks.uploadScheduled = {};
}

void OrderSyncService::initialize() {
    const bool wasStopped = isStopped();
    shouldStop_ = false;
    disposed_ = false;
    if (wasStopped) emit uploadStateChanged(false, QString());
    const qint64 wallNow = Clock::instance().nowMs();
    const qint64 monoNow = Clock::instance().monotonicMs();
    const std::int64_t longest =
        std::chrono::milliseconds(OrderSyncRetryConfig::getDelay(std::numeric_limits<std::int64_t>::max()))
            .count();
    for (OrderSyncSchedule& schedule : database_->box<OrderSyncSchedule>().getAll()) {
        const QString id = schedule.localId;
        dueAt_.insert(id, monoNow + std::clamp<std::int64_t>(schedule.scheduleTime - wallNow, 0, longest));
        if (!schedules_.contains(id)) order_.push_back(id);
        schedules_.insert(id, std::move(schedule));
        revisions_.insert(id, ++nextRevision_);
    }
    startSync();
    audit_ = Clock::instance().createTimer(this);
    audit_->setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(options_.auditPeriod));
    connect(audit_.get(), &ClockTimer::timeout, this, [this] { rescheduleMissingOrders(); });
    audit_->start();
}

void OrderSyncService::dispose() {
    shouldStop_ = true;
    disposed_ = true;
    audit_.reset();
}

void OrderSyncService::scheduleSync(const QString& localId, std::chrono::seconds delay,
                                    OnSuccess onSuccess) {
    OrderSyncSchedule schedule = schedules_.value(localId);
    schedule.localId = localId;
    schedule.scheduleTime = Clock::instance().nowMs() + delay.count() * 1000;
    database_->box<OrderSyncSchedule>().put(schedule);
    dueAt_.insert(localId, Clock::instance().monotonicMs() + delay.count() * 1000);
    if (!schedules_.contains(localId)) order_.push_back(localId);
    schedules_.insert(localId, std::move(schedule));
    if (onSuccess) callbacks_.insert(localId, std::move(onSuccess));
    revisions_.insert(localId, ++nextRevision_);
    startSync();
}

void OrderSyncService::syncPendingOrders() {
    const std::vector<Order> pending = orders_->loadOrderBySynFlag({1, 3});
    if (pending.empty()) return;
    resetCooldown();
    setTotalSyncErrorCount(0);
    for (const Order& order : pending) scheduleSync(order.localId);
}

bool OrderSyncService::containsOrderId(const QString& localId) const {
    return schedules_.contains(localId);
}

std::optional<std::int64_t> OrderSyncService::scheduleTimeOf(const QString& localId) const {
    const auto it = schedules_.find(localId);
    if (it == schedules_.end()) return std::nullopt;
    return it->scheduleTime;
}

void OrderSyncService::resetCooldown() {
    writeCounter(kServerErrorsCount, 0);
    writeCounter(kSyncCooldownUntil, 0);
    cooldownEndMonotonic_ = 0;
}

std::chrono::milliseconds OrderSyncService::cooldownRemaining() const {
    return std::chrono::milliseconds(
        std::max<qint64>(cooldownEndMonotonic_ - Clock::instance().monotonicMs(), 0));
}

void OrderSyncService::applyCooldownPeriod(std::int64_t serverErrors) {
    const auto delay = std::chrono::milliseconds(OrderSyncRetryConfig::getDelay(serverErrors));
    cooldownEndMonotonic_ = Clock::instance().monotonicMs() + delay.count();
    writeCounter(kSyncCooldownUntil, Clock::instance().nowMs() + delay.count());
}

std::int64_t OrderSyncService::totalSyncErrorCount() const {
    return readCounter(kTotalSyncErrorCount);
}

void OrderSyncService::setTotalSyncErrorCount(std::int64_t value) {
    value = std::max<std::int64_t>(value, 0);
    writeCounter(kTotalSyncErrorCount, value);
    if (value >= maxErrorCount()) {
        setShouldStop(true);
    } else if (shouldStop_) {
        setShouldStop(false);
    }
}

void OrderSyncService::setShouldStop(bool stop) {
    const bool was = isStopped();
    shouldStop_ = stop;
    if (stop) disposed_ = false;
    if (was != isStopped()) emit uploadStateChanged(isStopped(), QString());
    if (!stop) startSync();
}

std::int64_t OrderSyncService::serverErrorsCount() const {
    return readCounter(kServerErrorsCount);
}

std::int64_t OrderSyncService::maxErrorCount() const {
    return options_.maxErrorCount ? options_.maxErrorCount() : 5;
}

std::int64_t OrderSyncService::readCounter(const char* key) const {
    return memoryCounters_.value(QString::fromLatin1(key), 0);
}

void OrderSyncService::writeCounter(const char* key, std::int64_t value) {
    memoryCounters_[QString::fromLatin1(key)] = value;
    if (options_.preferences) {
        runGuarded([](std::shared_ptr<AppPreferences> preferences, QString name,
                      std::int64_t number) -> QCoro::Task<void> {
            co_await preferences->setInt(name, number);
        }(options_.preferences, QString::fromLatin1(key), value),
                   "OrderSyncService.writeCounter");
    }
}

void OrderSyncService::report(const QString& title, const QString& message, Json details) const {
    if (options_.report) {
        options_.report(title, message, details);
    } else if (auto chat = ServiceLocator::instance().getOrNull<ErrorChatLog>()) {
        chat->sendError(title, message, details);
    }
}

void OrderSyncService::startSync() {
    // The processing flag keeps a second loop from starting while one runs, so at most one
    // upload is ever in flight.
    if (processing_ || shouldStop_ || order_.isEmpty()) return;
    const bool cashier = options_.isCashier ? options_.isCashier() : CommonFunc::isCashier();
    if (!cashier) return;
    processing_ = true;
    runGuarded(process(), "OrderSyncService.process");
}

QCoro::Task<void> OrderSyncService::process() {
    const std::shared_ptr<bool> alive = alive_;
    Clock& clock = Clock::instance();
    while (*alive && !order_.isEmpty() && !shouldStop_) {
        if (const std::chrono::milliseconds left = cooldownRemaining(); left.count() > 0) {
            co_await clock.sleep(left);
            continue;
        }
        bool failed = false;
        std::chrono::milliseconds pause = options_.passPause;
        try {
            std::optional<Pick> pick = co_await getOrderToSync();
            if (!*alive) co_return;
            if (pick) {
                const quint64 noted = revisions_.value(pick->scheduleId);
                OnSuccess onSuccess = callbacks_.take(pick->order.localId);
                co_await processSingleOrder(std::move(pick->order), noted, std::move(onSuccess));
            } else if (!order_.isEmpty()) {
                // Nothing due: sleep until the first schedule falls due rather than polling.
                qint64 next = std::numeric_limits<qint64>::max();
                for (const QString& id : std::as_const(order_)) next = std::min(next, dueAt_.value(id));
                pause = std::max(pause, std::chrono::milliseconds(next - clock.monotonicMs() + 1));
            }
        } catch (const std::exception& error) {
            failed = true;
            report(QStringLiteral("Sync Error"), QString::fromUtf8(error.what()),
                   Json{{"stackTrace", ""}});
        } catch (...) {
            failed = true;
            report(QStringLiteral("Sync Error"), QStringLiteral("unknown error"),
                   Json{{"stackTrace", ""}});
        }
        if (!*alive) co_return;
        if (failed) pause = std::max(pause, std::chrono::milliseconds(1000));
        if (pause.count() > 0 && !order_.isEmpty()) co_await clock.sleep(pause);
    }
    if (!*alive) co_return;
    processing_ = false;
    emit idle();
}

QCoro::Task<std::optional<OrderSyncService::Pick>> OrderSyncService::getOrderToSync() {
    const qint64 now = Clock::instance().monotonicMs();
    for (const QString& id : std::as_const(order_)) {
        if (dueAt_.value(id) >= now) continue;
        std::optional<Order> order = orders_->loadOrder(id);
        if (!order) {
            cleanupSchedule(id);
            co_return std::nullopt;
        }
        // An order whose version climbed this far is saved in a loop somewhere. It is dropped
        // here only when the server holds it finished with every line: deleting the one copy
        // of a sale the server never got would lose it.
        if (order->versionCode >= 200) {
            const QString scheduleId = id;
            const Order candidate = *order;
            if (co_await serverHoldsFinishedCopy(candidate)) {
                handleSyncLoopDetected(scheduleId, candidate);
                co_return std::nullopt;
            }
            order = orders_->loadOrder(scheduleId);
            if (!order || !schedules_.contains(scheduleId)) co_return std::nullopt;
            QStringList seen{scheduleId};
            std::optional<Order> merged = checkMergedOrders(*order, seen);
            if (merged) co_return Pick{merged->localId, std::move(*merged)};
            co_return Pick{scheduleId, std::move(*order)};
        }
        QStringList seen{id};
        std::optional<Order> merged = checkMergedOrders(*order, seen);
        if (merged) co_return Pick{merged->localId, std::move(*merged)};
        co_return Pick{id, std::move(*order)};
    }
    co_return std::nullopt;
}

QCoro::Task<bool> OrderSyncService::serverHoldsFinishedCopy(const Order& order) {
    const std::shared_ptr<bool> alive = alive_;
    std::optional<Order> server;
    try {
        server = co_await orders_->getOrderDetail(order.localId);
    } catch (...) {
        // No copy, or no answer: the check is skipped and the order goes up as usual.
        co_return false;
    }
    if (!*alive || !server) co_return false;
    if (!completedStatus_) completedStatus_ = orders_->loadCompletedOrderStatus();
    const bool finished =
        uploadIsCompleted(*server).value_or(false) ||
        (completedStatus_ && completedStatus_->statusId && server->status == completedStatus_->statusId);
    if (!finished) co_return false;
    QSet<QString> serverLines;
    for (const OrderItem& line : server->orderItems) serverLines.insert(line.orderProductLocalId);
    for (const OrderItem& line : order.orderItems) {
        if (!serverLines.contains(line.orderProductLocalId)) co_return false;
    }
    co_return true;
}

void OrderSyncService::handleSyncLoopDetected(const QString& scheduleId, const Order& order) {
    cleanupSchedule(scheduleId);
    orders_->deleteOrder(order.localId);
    report(QStringLiteral("Sync Loop Detected"), QStringLiteral("Sync loop detected - order version >= 200"),
           Json{{"orderId", order.localId.toStdString()}});
}

std::optional<Order> OrderSyncService::checkMergedOrders(const Order& order, QStringList& seen) {
    const std::optional<QStringList> merged = OrderBillInfoExt::parseMergedOrderIds(order);
    if (!merged) return std::nullopt;
    for (const QString& id : *merged) {
        // A list naming an order already on the way down would otherwise never end.
        if (seen.contains(id) || !schedules_.contains(id)) continue;
        seen.push_back(id);
        std::optional<Order> child = orders_->loadOrder(id);
        if (!child) {
            cleanupSchedule(id);
            continue;
        }
        if (std::optional<Order> deeper = checkMergedOrders(*child, seen)) return deeper;
        return child;
    }
    return std::nullopt;
}

QCoro::Task<void> OrderSyncService::processSingleOrder(Order order, quint64 revision,
                                                       OnSuccess onSuccess) {
    const std::shared_ptr<bool> alive = alive_;
    SyncOrderResult result;
    result.isHandled = false;
    if (!completedStatus_) completedStatus_ = orders_->loadCompletedOrderStatus();

    const std::optional<bool> completed = uploadIsCompleted(order);
    bool useComplete = completed.value_or(false) && uploadHasPayments(order);
    if (!completed && completedStatus_ && completedStatus_->statusId == order.status &&
        uploadHasPayments(order)) {
        // Marked in memory only: the stored order changes when the server's copy comes back.
        BillInfoValues values;
        values.isCompleted = Wrapped<bool>::of(true);
        OrderBillInfoExt::setBillInfoValue(order, values);
    }
    std::exception_ptr error;
    try {
        // Two awaits in one conditional expression run both with GCC 12: keep them apart.
        if (useComplete) {
            result = co_await orders_->syncOrderComplete(order);
        } else {
            result = co_await orders_->syncOrder(order);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!*alive) co_return;
    if (error) {
        result = SyncOrderResult{};
        result.isHandled = false;
        try {
            handleSyncError(error, order, revision);
        } catch (...) {
            if (onSuccess) onSuccess(result);
            throw;
        }
    } else {
        if (result.isSuccess) handleSyncSuccess();
        if (result.isHandled) removeScheduleIfUnchanged(order.localId, revision);
        if (result.order) {
            if (options_.handOver) {
                options_.handOver(*result.order);
            } else {
                storeOrderCopy(*result.order);
            }
        }
    }
    if (onSuccess) onSuccess(result);
}

void OrderSyncService::storeOrderCopy(Order copy) {
    const std::optional<Order> stored = orders_->loadOrder(copy.localId);
    // A version edited while the upload was in flight stays and goes up next.
    if (stored && (stored->synFlag == 1 || stored->synFlag == 3) &&
        stored->versionCode > copy.versionCode) {
        return;
    }
    orders_->saveOrder(std::move(copy));
}

void OrderSyncService::handleSyncSuccess() {
    const std::int64_t total = totalSyncErrorCount();
    setTotalSyncErrorCount(std::clamp<std::int64_t>(total - 1, 0, std::max<std::int64_t>(maxErrorCount() - 1, 0)));
    writeCounter(kServerErrorsCount, 0);
}

void OrderSyncService::handleSyncError(std::exception_ptr error, const Order& order,
                                       quint64 revision) {
    if (order.synFlag == 3) {
        removeScheduleIfUnchanged(order.localId, revision);
        return;
    }
    const bool several = order_.size() > 1;
    try {
        std::rethrow_exception(error);
    } catch (const ErrorHandler& failure) {
        const qint64 code = failure.failure.errorCode;
        if (uploadIsServerClass(failure.failure)) {
            const std::int64_t count = serverErrorsCount() + 1;
            writeCounter(kServerErrorsCount, count);
            setTotalSyncErrorCount(totalSyncErrorCount() + 1);
            applyCooldownPeriod(count);
            if (several) rescheduleToEnd(order.localId);
            return;
        }
        if (code == kUploadNoInternet) return;
        increaseLocalCountFail(order, revision);
        if (several && schedules_.contains(order.localId)) rescheduleToEnd(order.localId);
        report(QStringLiteral("Sync Error"), failure.failure.errorMessage,
               Json{{"stackTrace", ""},
                    {"orderId", order.localId.toStdString()},
                    {"errorCode", code},
                    {"errorMessage", failure.failure.errorMessage.toStdString()}});
    } catch (const std::exception& other) {
        increaseLocalCountFail(order, revision);
        if (several && schedules_.contains(order.localId)) rescheduleToEnd(order.localId);
        report(QStringLiteral("Sync Error"), QString::fromUtf8(other.what()),
               Json{{"stackTrace", ""}, {"orderId", order.localId.toStdString()}});
    }
}

void OrderSyncService::increaseLocalCountFail(const Order& order, quint64 revision) {
    if (order.localCountFail < 5 && order.synFlag != 3 && orders_->loadOrder(order.localId)) {
        const Order stored = orders_->safeUpdateOrder(order, [](Order o) {
            o.localCountFail += 1;
            o.synFlag = o.localCountFail < 5 ? 1 : 3;
            return o;
        });
        if (stored.synFlag == 1) return;
        setTotalSyncErrorCount(totalSyncErrorCount() + 1);
        emit uploadStateChanged(isStopped(), order.localId);
    }
    removeScheduleIfUnchanged(order.localId, revision);
}

void OrderSyncService::rescheduleToEnd(const QString& localId) {
    if (!schedules_.contains(localId)) return;
    OrderSyncSchedule schedule = schedules_.take(localId);
    order_.removeAll(localId);
    std::int64_t latest = Clock::instance().nowMs();
    bool any = false;
    for (const OrderSyncSchedule& other : std::as_const(schedules_)) {
        latest = any ? std::max(latest, other.scheduleTime) : other.scheduleTime;
        any = true;
    }
    schedule.scheduleTime = latest + 1000;
    database_->box<OrderSyncSchedule>().put(schedule);
    qint64 latestDue = Clock::instance().monotonicMs();
    for (qsizetype i = 0; i < order_.size(); ++i) {
        const qint64 due = dueAt_.value(order_[i]);
        latestDue = i == 0 ? due : std::max(latestDue, due);
    }
    dueAt_.insert(localId, latestDue + 1000);
    order_.push_back(localId);
    schedules_.insert(localId, std::move(schedule));
}

void OrderSyncService::removeScheduleIfUnchanged(const QString& localId, quint64 revision) {
    // A scheduleSync during the upload renewed the schedule: the order goes up again.
    if (schedules_.contains(localId) && revisions_.value(localId) != revision) return;
    cleanupSchedule(localId);
}

void OrderSyncService::cleanupSchedule(const QString& localId) {
    schedules_.remove(localId);
    dueAt_.remove(localId);
    revisions_.remove(localId);
    order_.removeAll(localId);
    try {
        database_->box<OrderSyncSchedule>().query(kUploadScheduleLocalId.equals(localId)).remove();
    } catch (const std::exception& error) {
        report(QStringLiteral("Sync Error"), QString::fromUtf8(error.what()),
               Json{{"context", "OrderSyncService._cleanupSchedule"},
                    {"localId", localId.toStdString()}});
    }
}

void OrderSyncService::rescheduleMissingOrders() {
    const std::vector<Order> waiting = orders_->loadOrderBySynFlag({1});
    const QDateTime now = Clock::instance().now();
    QStringList old;
    std::int64_t rescheduled = 0;
    for (const Order& order : waiting) {
        if (schedules_.contains(order.localId)) continue;
        scheduleSync(order.localId);
        ++rescheduled;
        const QDateTime changed = QDateTime::fromString(order.lastUpdateLocal.value_or(QString()),
                                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (changed.isValid()) {
            const qint64 minutes = changed.secsTo(now) / 60;
            if (minutes > 5) old << order.localId + QStringLiteral(":") + QString::number(minutes) + QStringLiteral("min");
        }
    }
    if (old.isEmpty()) return;
    report(QStringLiteral("Rescheduled missing orders"), QString(),
           Json{{"shouldStop", shouldStop_},
                {"totalSyncErrorCount", totalSyncErrorCount()},
                {"serverErrorsCount", serverErrorsCount()},
                {"rescheduledCount", rescheduled},
                {"totalUnsynced", waiting.size()},
                {"syncMapSize", order_.size()},
                {"oldOrders", old.join(QStringLiteral(", ")).toStdString()}});
}
