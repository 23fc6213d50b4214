#include "domain/kitchen_print_error_use_case.h"

#include "common/clock.h"
#include "data/kitchen_print/kitchen_print_error_local.h"
#include "data/store/box_notifier.h"

namespace {

constexpr qint64 kKitchenPrintRecentWindowSeconds = 2 * 24 * 3600;

}  // namespace

KitchenPrintErrorUseCase::KitchenPrintErrorUseCase(std::shared_ptr<KitchenPrintErrorLocal> local)
    : local_(std::move(local)) {}

void KitchenPrintErrorUseCase::handlePrintFailure(const QString& orderId,
                                                  const QStringList& failedItemIds) {
    std::optional<KitchenPrintError> record = local_->getKitchenPrintError(orderId);
    if (!record) {
        local_->saveKitchenPrintError(KitchenPrintError{0, orderId, failedItemIds});
        return;
    }
    QStringList waiting = record->itemIds;
    waiting.removeDuplicates();
    for (const QString& id : failedItemIds) {
        if (!waiting.contains(id)) waiting.push_back(id);
    }
    local_->updateItemIds(orderId, waiting);
}

void KitchenPrintErrorUseCase::handlePrintSuccess(const QString& orderId,
                                                  const QStringList& printedItemIds) {
    std::optional<KitchenPrintError> record = local_->getKitchenPrintError(orderId);
    if (!record) return;
    QStringList remaining;
    for (const QString& id : record->itemIds) {
        if (!printedItemIds.contains(id) && !remaining.contains(id)) remaining.push_back(id);
    }
    if (remaining.isEmpty()) {
        local_->removeKitchenPrintError(orderId);
    } else if (remaining != record->itemIds) {
        local_->updateItemIds(orderId, remaining);
    }
}

std::optional<KitchenPrintError> KitchenPrintErrorUseCase::getKitchenPrintError(
    const QString& orderId) {
    return local_->getKitchenPrintError(orderId);
}

std::int64_t KitchenPrintErrorUseCase::saveKitchenPrintError(const KitchenPrintError& record) {
    return local_->saveKitchenPrintError(record);
}

void KitchenPrintErrorUseCase::updateItemIds(const QString& orderId, const QStringList& itemIds) {
    local_->updateItemIds(orderId, itemIds);
}

void KitchenPrintErrorUseCase::removeKitchenPrintError(const QString& orderId) {
    local_->removeKitchenPrintError(orderId);
}

KitchenPrintErrorLogUseCase::KitchenPrintErrorLogUseCase(
    std::shared_ptr<KitchenPrintErrorLogLocal> local)
    : local_(std::move(local)) {}

std::int64_t KitchenPrintErrorLogUseCase::createKitchenPrintError(const QString& staff,
                                                                  int failedCount,
                                                                  const QString& orderCode,
                                                                  const QString& orderId) {
    KitchenPrintErrorLog entry;
    entry.orderId = orderId;
    entry.errorMessage = QString::number(failedCount) + QStringLiteral(" món in bếp không thành công.");
    entry.isRead = false;
    entry.createdAt = Clock::instance().now();
    entry.orderCode = orderCode;
    entry.staff = staff;
    return local_->saveErrorLog(entry);
}

std::int64_t KitchenPrintErrorLogUseCase::saveErrorLog(const KitchenPrintErrorLog& entry) {
    return local_->saveErrorLog(entry);
}

std::unique_ptr<QObject> KitchenPrintErrorLogUseCase::watchRecentErrorLogs(
    std::function<void(const std::vector<KitchenPrintErrorLog>&)> onLogs) {
    auto guard = std::make_unique<QObject>();
    const QDateTime since = Clock::instance().now().addSecs(-kKitchenPrintRecentWindowSeconds);
    const std::shared_ptr<KitchenPrintErrorLogLocal> local = local_;
    auto deliver = [local, since, onLogs] { onLogs(local->recentErrorLogs(since)); };
    QObject::connect(local_->changes(), &store::BoxNotifier::changed, guard.get(), deliver);
    deliver();
    return guard;
}

std::unique_ptr<QObject> KitchenPrintErrorLogUseCase::countUnreadErrorLogs(
    std::function<void(std::int64_t)> onCount) {
    auto guard = std::make_unique<QObject>();
    const std::shared_ptr<KitchenPrintErrorLogLocal> local = local_;
    auto deliver = [local, onCount] { onCount(local->countUnreadErrorLogs()); };
    QObject::connect(local_->changes(), &store::BoxNotifier::changed, guard.get(), deliver);
    deliver();
    return guard;
}

void KitchenPrintErrorLogUseCase::markAsRead(std::int64_t id) {
    std::optional<KitchenPrintErrorLog> entry = local_->getErrorLog(id);
    if (!entry) return;
    entry->isRead = true;
    local_->saveErrorLog(*entry);
}

void KitchenPrintErrorLogUseCase::markAllAsRead() {
    for (KitchenPrintErrorLog entry : local_->unreadErrorLogs()) {
        entry.isRead = true;
        local_->saveErrorLog(entry);
    }
}
