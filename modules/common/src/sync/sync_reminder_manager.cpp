#include "common/sync/sync_reminder_manager.h"

#include <QCoro/QCoroTask>

#include "common/di/service_locator.h"
#include "common/session/session_preferences.h"
#include "common/utils/parse_utils.h"

namespace {
const QString syncReminderPrefKey = QStringLiteral("syncReminder");
}  // namespace

std::shared_ptr<SyncService> SyncService::current() {
    return ServiceLocator::instance().getOrNull<SyncService>();
}

SyncReminderManager& SyncReminderManager::instance() {
    static SyncReminderManager manager;
    return manager;
}

SyncReminderManager::SyncReminderManager() {
    reload();
}

void SyncReminderManager::reload() {
    QList<SyncDataType> restored;
    if (const auto preferences = SessionPreferences::current()) {
        if (const auto text = preferences->getString(syncReminderPrefKey)) {
            const auto ids = ParseUtils::getPrimitiveList<std::int64_t>(Json(text->toStdString()));
            for (const std::int64_t id : ids.value_or(QList<std::int64_t>{})) {
                const auto type = syncDataTypeFromId(id);
                if (type && !restored.contains(*type)) restored.push_back(*type);
            }
        }
    }
    pending_ = std::move(restored);
    emit pendingChanged();
}

QCoro::Task<void> SyncReminderManager::addAll(QList<SyncDataType> types) {
    QList<SyncDataType> next = pending_;
    for (const SyncDataType type : types) {
        if (!next.contains(type)) next.push_back(type);
    }
    if (next.size() == pending_.size()) co_return;  // nothing new: the stored list stands
    pending_ = std::move(next);
    emit pendingChanged();
    const auto preferences = SessionPreferences::current();
    if (!preferences) co_return;
    Json ids = Json::array();
    for (const SyncDataType type : pending_) ids.push_back(enumId(type));
    co_await preferences->setString(syncReminderPrefKey, QString::fromStdString(ids.dump()));
}

QCoro::Task<void> SyncReminderManager::clear() {
    pending_ = {};
    emit pendingChanged();
    if (const auto preferences = SessionPreferences::current()) {
        co_await preferences->remove(syncReminderPrefKey);
    }
}

QList<SyncOperation> SyncReminderManager::syncFunction() const {
    const auto service = SyncService::current();
    if (!service) return {};
    return service->handleSyncNotifications(pending_);
}
