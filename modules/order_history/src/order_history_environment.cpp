#include "order_history/order_history_bloc.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "data/app_database.h"
#include "data/entities/user/user.h"
#include "data/system/local_database_snapshot.h"
#include "data/system/system_params.h"
#include "domain/area_use_case.h"
#include "domain/asset_use_case.h"
#include "domain/order_use_case.h"
#include "domain/staff_use_case.h"
#include "domain/system_use_case.h"
#include "domain/table_use_case.h"
#include "order_history/order_history_pages.h"
#include "resources/s.h"
#include "services/upload/order_sync_service.h"

namespace {

template <class T>
std::shared_ptr<T> historyService() {
    return ServiceLocator::instance().getOrNull<T>();
}

// Every record of the shop leaves the device: only a consistent copy with the credentials
// emptied, and success only once the support team holds it.
QCoro::Task<bool> historySendDatabase() {
    auto database = historyService<AppDatabase>();
    auto system = historyService<SystemUseCase>();
    if (!database || !system) throw std::runtime_error("No database to send");
    const QString source = database->store().databasePath();
    if (source.isEmpty() || !QFileInfo::exists(source)) throw std::runtime_error("No database file");
    QTemporaryDir folder;
    if (!folder.isValid()) throw std::runtime_error("No temporary folder for the database copy");
    const QString copy = folder.filePath(QStringLiteral("local_database.db"));
    LocalDatabaseSnapshot::write(source, copy);
    const QString address = co_await system->uploadFileToS3(copy);
    if (address.isEmpty()) co_return false;
    const auto user = UserManager::instance().userAs<User>();
    FeedbackRequest ticket(CommonFunc::getShopId().value_or(0),
                           user ? user->shopName.value_or(QString()) : QString(), {address},
                           QString());
    ticket.description = S::current().sendDataToSeverDescription();
    co_return co_await system->tickets(ticket.toMap());
}

}  // namespace

OrderHistoryEnvironment OrderHistoryEnvironment::standard() {
    OrderHistoryEnvironment env;
    env.assets = [] {
        auto use = historyService<AssetUseCase>();
        return use ? use->getAllAssetsDB() : QList<Asset>{};
    };
    env.areas = [] {
        auto use = historyService<AreaUseCase>();
        return use ? use->loadAreas() : QList<Area>{};
    };
    env.tables = [] {
        auto use = historyService<TableUseCase>();
        return use ? use->loadTables() : QList<Table>{};
    };
    env.staffs = [] {
        auto use = historyService<StaffUseCase>();
        return use ? use->loadAllStaff() : QList<Staff>{};
    };
    env.getListOrder = [](GetListOrderParam param) {
        return ServiceLocator::instance().get<OrderUseCase>()->getListOrder(std::move(param));
    };
    env.unsyncedOrders = [] {
        QList<Order> out;
        if (auto orders = historyService<OrderUseCase>()) {
            for (Order& order : orders->loadOrderBySynFlag({1, 3})) out.push_back(std::move(order));
        }
        return out;
    };
    env.loadOrder = [](const QString& localId) -> std::optional<Order> {
        auto orders = historyService<OrderUseCase>();
        return orders ? orders->loadOrder(localId) : std::nullopt;
    };
    env.resetUploadStops = [] {
        if (auto upload = historyService<OrderSyncService>()) {
            upload->resetCooldown();
            upload->setTotalSyncErrorCount(0);
        }
    };
    env.scheduleUpload = [](const QString& localId, std::function<void(bool)> onResult) {
        auto upload = historyService<OrderSyncService>();
        if (!upload) {
            if (onResult) onResult(false);
            return;
        }
        upload->scheduleSync(localId, std::chrono::seconds(0),
                             [onResult](const SyncOrderResult& result) {
                                 if (onResult) onResult(result.isSuccess);
                             });
    };
    env.showSyncDialog = [](std::shared_ptr<OrderSyncProgress> progress, int count) {
        OrderHistoryPages::showSyncDataDialog(std::move(progress), count);
    };
    env.confirmSendDatabase = []() -> QCoro::Task<bool> {
        ViewUtils::ConfirmDialogArgs args;
        args.message = S::current().sendDataToSeverDescription();
        const std::optional<bool> answer = co_await ViewUtils::showConfirmDialog(nullptr, args);
        co_return answer.value_or(false);
    };
    env.sendDatabase = [] { return historySendDatabase(); };
    env.showLoading = [] { ViewUtils::showLoading(); };
    env.closeLoading = [] { ViewUtils::closeLoading(); };
    env.toastSuccess = [](const QString& text) { ViewUtils::showToastSuccess(text); };
    env.toastError = [](const QString& text) { ViewUtils::showToastError(text); };
    env.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    return env;
}
