#include "data/kitchen_print/kitchen_print_error_local.h"

#include "data/app_database.h"
#include "data/store/box.h"

KitchenPrintErrorLocalImpl::KitchenPrintErrorLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

std::optional<KitchenPrintError> KitchenPrintErrorLocalImpl::getKitchenPrintError(
    const QString& orderId) {
    return database_->box<KitchenPrintError>()
        .query(KitchenPrintErrorQuery::orderId.equals(orderId))
        .findFirst();
}

std::int64_t KitchenPrintErrorLocalImpl::saveKitchenPrintError(KitchenPrintError record) {
    return database_->box<KitchenPrintError>().put(record);
}

void KitchenPrintErrorLocalImpl::updateItemIds(const QString& orderId, const QStringList& itemIds) {
    if (itemIds.isEmpty()) {
        removeKitchenPrintError(orderId);
        return;
    }
    // The order id is the record's key: the new record replaces the stored one in one write.
    KitchenPrintError record{0, orderId, itemIds};
    database_->box<KitchenPrintError>().put(record);
}

void KitchenPrintErrorLocalImpl::removeKitchenPrintError(const QString& orderId) {
    database_->box<KitchenPrintError>()
        .query(KitchenPrintErrorQuery::orderId.equals(orderId))
        .remove();
}

KitchenPrintErrorLogLocalImpl::KitchenPrintErrorLogLocalImpl(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

std::int64_t KitchenPrintErrorLogLocalImpl::saveErrorLog(KitchenPrintErrorLog entry) {
    return database_->box<KitchenPrintErrorLog>().put(entry);
}

std::optional<KitchenPrintErrorLog> KitchenPrintErrorLogLocalImpl::getErrorLog(std::int64_t id) {
    return database_->box<KitchenPrintErrorLog>().get(id);
}

std::vector<KitchenPrintErrorLog> KitchenPrintErrorLogLocalImpl::recentErrorLogs(
    const QDateTime& since) {
    return database_->box<KitchenPrintErrorLog>()
        .query(KitchenPrintErrorLogQuery::createdAt.greaterOrEqual(since))
        .order(KitchenPrintErrorLogQuery::createdAt, true)
        .find();
}

std::vector<KitchenPrintErrorLog> KitchenPrintErrorLogLocalImpl::unreadErrorLogs() {
    return database_->box<KitchenPrintErrorLog>()
        .query(KitchenPrintErrorLogQuery::isRead.equals(false))
        .order(KitchenPrintErrorLogQuery::createdAt, true)
        .find();
}

std::int64_t KitchenPrintErrorLogLocalImpl::countUnreadErrorLogs() {
    return database_->box<KitchenPrintErrorLog>()
        .query(KitchenPrintErrorLogQuery::isRead.equals(false))
        .count();
}

store::BoxNotifier* KitchenPrintErrorLogLocalImpl::changes() {
    return database_->store().notifier(KitchenPrintErrorLog::storeEntity().entityId);
}
