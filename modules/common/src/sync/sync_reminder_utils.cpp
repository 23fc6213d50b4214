#include "common/sync/sync_reminder_utils.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <vector>

#include "common/bloc/stream_utils.h"
#include "common/di/service_locator.h"
#include "common/services/app_info.h"
#include "common/services/log_utils.h"
#include "common/session/session_ui.h"
#include "common/session/toast_notifier.h"
#include "common/sync/sync_reminder_manager.h"
#include "common/sync/sync_reminder_ui.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"

namespace {

// The kinds of the entries whose "force" is exactly `forced`, unknown ids dropped, each once.
QList<SyncDataType> syncReminderKinds(const QList<Json>& entries, bool forced) {
    QList<SyncDataType> kinds;
    for (const Json& entry : entries) {
        const auto force =
            entry.contains("force") ? ParseUtils::getBool(entry["force"]) : std::nullopt;
        if (force != forced) continue;
        const auto id = entry.contains("type") ? ParseUtils::getInt(entry["type"]) : std::nullopt;
        const auto type = id ? syncDataTypeFromId(*id) : std::nullopt;
        if (type && !kinds.contains(*type)) kinds.push_back(*type);
    }
    return kinds;
}

QCoro::Task<void> syncReminderSwallow(SyncOperation operation) {
    try {
        co_await operation();
    } catch (...) {
        // A forced sync that fails is not retried and not shown.
    }
}

// Starts every operation at once, then waits for all of them.
QCoro::Task<void> syncReminderRunForced(QList<SyncDataType> kinds) {
    const auto service = SyncService::current();
    if (!service) co_return;
    std::vector<QCoro::Task<void>> running;
    for (SyncOperation& operation : service->handleSyncNotifications(kinds)) {
        running.push_back(syncReminderSwallow(std::move(operation)));
    }
    for (auto& task : running) co_await std::move(task);
}

bool syncReminderIsKitchenDisplay() {
    const auto info = ServiceLocator::instance().getOrNull<AppInfo>();
    return info && info->appType == AppType::kds;
}

}  // namespace

QCoro::Task<void> SyncReminderUtils::handleNotification(std::optional<QString> data) {
    try {
        // Missing or non-object data carries no entries.
        const auto message = ParseUtils::getMap(Json(data.value_or(QString()).toStdString()));
        if (!message) co_return;
        const auto entries = message->contains("data_push")
                                 ? ParseUtils::getListMap((*message)["data_push"])
                                 : std::nullopt;
        const QList<Json> list = entries.value_or(QList<Json>{});

        QList<SyncDataType> pending = syncReminderKinds(list, false);
        if (syncReminderIsKitchenDisplay()) {
            const auto supported = syncDataTypesSupportKDS();
            pending.removeIf([&](SyncDataType t) { return !supported.contains(t); });
        }
        auto& manager = SyncReminderManager::instance();
        const bool wasEmpty = manager.pending().isEmpty();
        co_await manager.addAll(pending);
        if (wasEmpty && !manager.pending().isEmpty()) {
            if (const auto ui = SessionUi::current()) {
                if (QObject* context = ui->currentContext()) {
                    runGuarded(showReminderDialog(context), "sync reminder");
                }
            }
        }

        const QList<SyncDataType> forced = syncReminderKinds(list, true);
        if (!forced.isEmpty()) co_await syncReminderRunForced(forced);
    } catch (...) {
        LogUtils::error(std::current_exception(), QString(),
                        LogOptions{.pushSentry = true, .show = false});
    }
}

QCoro::Task<void> SyncReminderUtils::showReminderDialog(QObject* context) {
    const auto ui = ServiceLocator::instance().getOrNull<SyncReminderUi>();
    if (!ui) co_return;
    QPointer<QObject> page(context);
    const bool syncNow = co_await ui->showSyncReminderDialog(context);
    if (syncNow && page) showSyncDialog(page.data());
}

void SyncReminderUtils::showSyncDialog(QObject* context) {
    const QList<SyncOperation> operations = SyncReminderManager::instance().syncFunction();
    if (operations.isEmpty()) return;
    const auto ui = ServiceLocator::instance().getOrNull<SyncReminderUi>();
    if (!ui) return;
    ui->openSyncDialog(context, operations, [] {
        StreamUtils::addData(StreamType::syncDataSuccess, true);
        ToastNotifier::success(Texts::text({"syncDataSuccess", "Đồng bộ dữ liệu thành công!"}));
    });
}
