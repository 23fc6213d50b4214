#include "domain/system_use_case.h"

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/enums/order_enums.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/session/user_manager.h"
#include "common/utils/date_time_utils.h"
#include "common/utils/parse_utils.h"
#include "data/app_database.h"
#include "data/app_preferences.h"
#include "data/store/store.h"
#include "data/system/local_database_snapshot.h"
#include "data/entities/order/order.h"
#include "data/entities/order/order_info_ext.h"
#include "data/entities/shop/shop_options.h"
#include "data/entities/user/user.h"
#include "data/order/server_order_page.h"
#include "data/pref_keys.h"
#include "data/shift/shift_params.h"
#include "data/system/lark_param.h"
#include "data/system/system_params.h"
#include "data/system/system_repository.h"
#include "domain/area_use_case.h"
#include "domain/asset_use_case.h"
#include "domain/category_use_case.h"
#include "domain/login_use_case.h"
#include "domain/order_use_case.h"
#include "domain/print_template_config_use_case.h"
#include "domain/product_use_case.h"
#include "domain/promotion_use_case.h"
#include "domain/setting_use_case.h"
#include "domain/shift_use_case.h"
#include "domain/shop_branch_use_case.h"
#include "domain/shop_device_use_case.h"
#include "domain/staff_collaborator_partner_use_case.h"
#include "domain/staff_use_case.h"
#include "domain/system/sync_owners.h"
#include "domain/system/system_info_dto.h"
#include "domain/single_flight.h"
#include "domain/table_use_case.h"
#include "domain/unit_use_case.h"
#include "network/api_response.h"
#include "network/models/system_info_response.h"
#include "resources/s.h"
#include "data/store/box_notifier.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace {

// Runs the owner's operation; the owner is held by the running operation, so it outlives a
// container that is reset meanwhile.
template <class Owner, class Call>
QCoro::Task<void> systemRunOwned(std::shared_ptr<Owner> owner, Call call) {
    co_await call(*owner);
}

// One download: its name (the owner's operation, the same for every kind that shares it) and
// the operation itself.
struct SystemSyncDownload {
    const char* name = nullptr;
    SyncOperation operation;
};

// The owner's operation as the container holds the owner now; no operation without an owner.
template <class Owner, class Call>
SystemSyncDownload systemOwned(const char* name, Call call) {
    std::shared_ptr<Owner> owner = ServiceLocator::instance().getOrNull<Owner>();
    if (!owner) return {name, {}};
    return {name, [owner, call] { return systemRunOwned(owner, call); }};
}

SystemSyncDownload systemSyncOperationFor(SyncDataType type) {
    using T = SyncDataType;
    switch (type) {
        case T::employeeGroup:
            return systemOwned<StaffUseCase>("StaffUseCase.syncStaffGroup", [](StaffUseCase& u) { return u.syncStaffGroup(); });
        case T::paymentMethod:
            return systemOwned<AssetUseCase>("AssetUseCase.syncAssets", [](AssetUseCase& u) { return u.syncAssets(); });
        case T::moneyFundGroup:
            return systemOwned<AssetUseCase>("AssetUseCase.syncAssetsGroup", [](AssetUseCase& u) { return u.syncAssetsGroup(); });
        case T::unit:
            return systemOwned<UnitUseCase>("UnitUseCase.syncUnits", [](UnitUseCase& u) { return u.syncUnits(); });
        case T::productGroup:
            return systemOwned<CategoryUseCase>("CategoryUseCase.syncCategories", [](CategoryUseCase& u) { return u.syncCategories(); });
        case T::historyShift:
            return systemOwned<ShiftUseCase>("ShiftUseCase.syncRecentlyShifts", [](ShiftUseCase& u) { return u.syncRecentlyShifts(); });
        case T::product:
            return systemOwned<ProductUseCase>("ProductUseCase.syncProductsAndStock", [](ProductUseCase& u) { return u.syncProductsAndStock(); });
        case T::area:
            return systemOwned<AreaUseCase>("AreaUseCase.syncAreas", [](AreaUseCase& u) { return u.syncAreas(); });
        case T::table:
            return systemOwned<TableUseCase>("TableUseCase.syncTables", [](TableUseCase& u) { return u.syncTables(); });
        case T::shopSetting:
            return systemOwned<ShopBranchUseCase>("ShopBranchUseCase.syncAgencySetting", [](ShopBranchUseCase& u) { return u.syncAgencySetting(); });
        case T::employee:
            return systemOwned<StaffUseCase>("StaffUseCase.syncStaff", [](StaffUseCase& u) { return u.syncStaff(); });
        case T::orderStatus:
            return systemOwned<OrderUseCase>("OrderUseCase.syncOrderStatus", [](OrderUseCase& u) { return u.syncOrderStatus(); });
        case T::workShift:
            return systemOwned<ShiftUseCase>("ShiftUseCase.syncShiftWorkingHours", [](ShiftUseCase& u) { return u.syncShiftWorkingHours(); });
        case T::printTemplate:
            return systemOwned<PrintTemplateConfigUseCase>("PrintTemplateConfigUseCase.syncPrintTemplateConfig", [](PrintTemplateConfigUseCase& u) { return u.syncPrintTemplateConfig(); });
        case T::printSetting:
        case T::saleSetting:
        case T::printerSetting:
            return systemOwned<SettingUseCase>("SettingUseCase.syncShopOptions", [](SettingUseCase& u) { return u.syncShopOptions(); });
        case T::promotion:
            return systemOwned<PromotionUseCase>("PromotionUseCase.syncPromotions", [](PromotionUseCase& u) { return u.syncPromotions(); });
        case T::staffCollaborator:
            return systemOwned<StaffCollaboratorPartnerUseCase>("StaffCollaboratorPartnerUseCase.syncStaffCollaboratorPartners", [](StaffCollaboratorPartnerUseCase& u) { return u.syncStaffCollaboratorPartners(); });
        case T::menu:
            return systemOwned<SettingUseCase>("SettingUseCase.syncMenus", [](SettingUseCase& u) { return u.syncMenus(); });
        case T::saleChannel:
            return systemOwned<SettingUseCase>("SettingUseCase.syncSaleChannel", [](SettingUseCase& u) { return u.syncSaleChannel(); });
        case T::saleDevice:
            return systemOwned<ShopDeviceUseCase>("ShopDeviceUseCase.syncShopDevices", [](ShopDeviceUseCase& u) { return u.syncShopDevices(); });
        case T::rolePermission:
            return systemOwned<LoginUseCase>("LoginUseCase.syncPermission", [](LoginUseCase& u) { return u.syncPermission(); });
        case T::invoiceSetting:
            return systemOwned<SettingUseCase>("SettingUseCase.syncEInvoiceSetting", [](SettingUseCase& u) { return u.syncEInvoiceSetting(); });
        case T::deviceOptions:
            return systemOwned<ShopDeviceUseCase>("ShopDeviceUseCase.syncDeviceOptions", [](ShopDeviceUseCase& u) { return u.syncDeviceOptions(); });
        case T::keyZentilShard:
            return systemOwned<SystemUseCase>("SystemUseCase.syncZentilSharedKey", [](SystemUseCase& u) { return u.syncZentilSharedKey(); });
        case T::commission:
            return systemOwned<CommissionDetailsSync>(
                "CommissionDetailsSync.syncCommissionDetails",
                [](CommissionDetailsSync& u) { return u.syncCommissionDetails(); });
        case T::customerGroup:
            return systemOwned<CustomerGroupSync>(
                "CustomerGroupSync.syncCustomerGroup",
                [](CustomerGroupSync& u) { return u.syncCustomerGroup(); });
        // These kinds have no download of their own.
        case T::orderType:
        case T::listInventory:
        case T::printTemplateForm:
        case T::treatmentCard:
        case T::decentralization:
        case T::shopLogo:
        case T::deviceInformation:
        case T::webOrderSetting:
            return {};
    }
    return {};
}

SystemUseCase::Environment systemStandardEnvironment() {
    SystemUseCase::Environment e;
    e.loadOrder = [](const QString& localId) {
        return ServiceLocator::instance().get<OrderUseCase>()->loadOrder(localId);
    };
    e.getListOrder = [](GetListOrderParam param) {
        return ServiceLocator::instance().get<OrderUseCase>()->getListOrder(std::move(param));
    };
    e.saveOrder = [](Order order) {
        ServiceLocator::instance().get<OrderUseCase>()->saveOrder(std::move(order));
    };
    e.refreshMinutes = [] {
        return ServiceLocator::instance().get<SettingUseCase>()->getShopOptionsLocal()
            .timeRefreshExternalOrder;
    };
    e.logQuietly = [](std::exception_ptr error) {
        LogOptions options;
        options.pushSentry = true;
        options.show = false;
        LogUtils::error(error, {}, options);
    };
    e.logError = [](std::exception_ptr error) { LogUtils::error(error); };
    e.storeText = [](QString key, QString value) -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<AppPreferences>()->setString(key, value);
    };
    e.accountId = []() -> std::int64_t {
        const auto user = UserManager::instance().userAs<User>();
        return user ? user->accountId : 0;
    };
    e.openCashText = [] { return S::current().openCash(); };
    e.shopId = [] { return CommonFunc::getShopId().value_or(0); };
    e.storeTextList = [](QString key, QStringList value) -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<AppPreferences>()->setStringList(key, value);
    };
    e.confirmDatabaseUpload = []() -> QCoro::Task<bool> { co_return false; };
    e.databasePath = [] {
        return ServiceLocator::instance().get<AppDatabase>()->store().databasePath();
    };
    return e;
}

void systemFillEnvironment(SystemUseCase::Environment& e) {
    const SystemUseCase::Environment standard = systemStandardEnvironment();
    if (!e.loadOrder) e.loadOrder = standard.loadOrder;
    if (!e.getListOrder) e.getListOrder = standard.getListOrder;
    if (!e.saveOrder) e.saveOrder = standard.saveOrder;
    if (!e.refreshMinutes) e.refreshMinutes = standard.refreshMinutes;
    if (!e.logQuietly) e.logQuietly = standard.logQuietly;
    if (!e.logError) e.logError = standard.logError;
    if (!e.storeText) e.storeText = standard.storeText;
    if (!e.accountId) e.accountId = standard.accountId;
    if (!e.openCashText) e.openCashText = standard.openCashText;
    if (!e.shopId) e.shopId = standard.shopId;
    if (!e.confirmDatabaseUpload) e.confirmDatabaseUpload = standard.confirmDatabaseUpload;
    if (!e.databasePath) e.databasePath = standard.databasePath;
    if (!e.storeTextList) e.storeTextList = standard.storeTextList;
}

bool systemIsPending(const ExternalOrderNotification& n) {
    return n.orderStatus == 0 || n.orderStatus == 1;
}

bool systemHasUnsentEdits(const std::optional<Order>& local) {
    if (!local) return false;
    const std::optional<SyncFlag> flag = local->syncFlag();
    return flag == SyncFlag::prepareSync || flag == SyncFlag::syncFailed;
}

QDateTime systemLocalNow() {
    return Clock::instance().now().toLocalTime();
}

}  // namespace

SystemUseCase::SystemUseCase(std::shared_ptr<SystemRepositoryImpl> repository,
                             Environment environment)
    : repository_(std::move(repository)), env_(std::move(environment)) {
    systemFillEnvironment(env_);
}

SystemUseCase::~SystemUseCase() = default;

void SystemUseCase::setAutoConfirmableCheck(
    std::function<bool(const ExternalOrderNotification&)> check) {
    env_.isAutoConfirmable = std::move(check);
}

// --- sync notices ---

SyncOperation SystemUseCase::handleSyncNotification(SyncDataType type) {
    SystemSyncDownload download = systemSyncOperationFor(type);
    if (!download.operation) return {};
    // One flight per download, shared by every kind that names it: a notice that arrives while
    // the download runs asks for one more run after it, never for a second one beside it.
    std::shared_ptr<SingleFlight>& flight = syncFlights_[QString::fromLatin1(download.name)];
    if (!flight) flight = std::make_shared<SingleFlight>();
    return [flight, operation = std::move(download.operation)] { return flight->run(operation); };
}

SyncOperation SystemUseCase::handleSyncNotification(std::optional<SyncDataType> type) {
    return type ? handleSyncNotification(*type) : SyncOperation();
}

std::optional<QString> SystemUseCase::syncDownloadName(SyncDataType type) {
    const SystemSyncDownload download = systemSyncOperationFor(type);
    if (!download.name) return std::nullopt;
    return QString::fromLatin1(download.name);
}

QList<SyncOperation> SystemUseCase::handleSyncNotifications(const QList<SyncDataType>& types) {
    QList<SyncOperation> operations;
    QSet<QString> named;
    for (const SyncDataType type : types) {
        const SystemSyncDownload download = systemSyncOperationFor(type);
        if (!download.operation) continue;
        const QString name = QString::fromLatin1(download.name);
        if (named.contains(name)) continue;
        named.insert(name);
        operations.push_back(handleSyncNotification(type));
    }
    return operations;
}

QCoro::Task<void> SystemUseCase::pushSyncDataByType(PushSyncDataParam param) {
    co_await repository_->pushSyncDataByType(param.toMap());
}

QCoro::Task<void> SystemUseCase::syncZentilSharedKey() {
    const QString key = co_await getZentilSharedKey(Json::object());
    // An answer without a key is no new key: writing it would leave the wallet unable to pay
    // until the next download.
    if (key.isEmpty()) co_return;
    co_await env_.storeText(QString::fromLatin1(PrefKeys::kZentilSharedKey), key);
}

QCoro::Task<QString> SystemUseCase::getZentilSharedKey(Json map) {
    co_return co_await repository_->getZentilSharedKey(std::move(map));
}

// --- operators' feed and server clock ---

QCoro::Task<SystemInfoDto> SystemUseCase::getSystemInfo() {
    const SystemInfoResponse response = co_await repository_->getSystemInfo();
    co_return SystemInfoDto::fromResponse(response);
}

QCoro::Task<CurrentTimezoneInfoResponseDto> SystemUseCase::getCurrentTimezoneInfo(
    QString timeZone) {
    const ApiResponse answer = co_await repository_->getCurrentTimezoneInfo(std::move(timeZone));
    co_return CurrentTimezoneInfoResponseDto::fromApiResponse(answer);
}

// --- tickets, uploads, activity log, update feed ---

QCoro::Task<bool> SystemUseCase::tickets(Json map) {
    co_return co_await repository_->tickets(std::move(map));
}

QCoro::Task<QString> SystemUseCase::uploadFileToS3(QString filePath) {
    co_return co_await repository_->uploadFileToS3(std::move(filePath));
}

QCoro::Task<void> SystemUseCase::createActivityLog(const ActivityLogParam& param) {
    co_await repository_->createActivityLog(param.toMap());
}

QCoro::Task<void> SystemUseCase::logOpenCashDrawer() {
    try {
        ActivityLogParam param(ActivityLogName::transactionCategory, ActivityAction::openCashDrawer,
                               env_.accountId(), CommonFunc::getShopId());
        param.description = env_.openCashText();
        co_await createActivityLog(param);
    } catch (...) {
        env_.logError(std::current_exception());
    }
}

QCoro::Task<QString> SystemUseCase::getAppcastXML() {
    co_return co_await repository_->getAppcastXML();
}

QCoro::Task<bool> SystemUseCase::sendLocalDatabase(FeedbackRequest ticket) {
    // Every record of the shop leaves the device: never without a person agreeing.
    if (!co_await env_.confirmDatabaseUpload()) co_return false;
    QTemporaryDir folder;
    if (!folder.isValid()) throw std::runtime_error("No temporary folder for the database copy");
    const QString copy = folder.filePath(QStringLiteral("local_database.db"));
    LocalDatabaseSnapshot::write(env_.databasePath(), copy);
    const QString address = co_await uploadFileToS3(copy);
    ticket.fileUploads = {address};
    co_return co_await tickets(ticket.toMap());
}

// --- notification centre and push settings ---

QCoro::Task<TotalNotificationUnreadDto> SystemUseCase::getTotalNotificationUnread(Json map) {
    co_return TotalNotificationUnreadDto::fromJson(
        co_await repository_->getTotalNotificationUnread(std::move(map)));
}

QCoro::Task<PagedList<NotificationDto>> SystemUseCase::getListNotifications(Json map) {
    const Json page = co_await repository_->getListNotification(std::move(map));
    co_return PagedList<NotificationDto>::fromJson(
        page, [](const Json& item) { return NotificationDto::fromJson(item); });
}

QCoro::Task<bool> SystemUseCase::readNotification(Json map) {
    co_return co_await repository_->readNotification(std::move(map));
}

QCoro::Task<QList<NotificationAccountDto>> SystemUseCase::getAccountShopByAccountId(Json map) {
    QList<NotificationAccountDto> shops;
    for (const Json& entry : co_await repository_->getAccountShopByAccountId(std::move(map))) {
        shops.push_back(NotificationAccountDto::fromJson(entry));
    }
    co_return shops;
}

QCoro::Task<bool> SystemUseCase::updatePushOptionsAccount(Json map) {
    co_return co_await repository_->updatePushOptionsAccount(std::move(map));
}

QCoro::Task<void> SystemUseCase::syncAccountPushOptions() {
    const std::int64_t shopId = env_.shopId();
    Json request = Json::object();
    request["account_id"] = env_.accountId();
    request["shop_id"] = shopId;
    const QList<NotificationAccountDto> shops = co_await getAccountShopByAccountId(std::move(request));
    // Another shop's options would raise or silence the wrong alerts on this device.
    const auto mine = std::find_if(shops.begin(), shops.end(), [shopId](const auto& entry) {
        return entry.shopId == shopId;
    });
    if (mine == shops.end()) {
        throw std::runtime_error("The server lists no push options for this shop");
    }
    QStringList options;
    if (mine->pushOptions) {
        const Json text(mine->pushOptions->toStdString());
        const Json parsed = Json::parse(mine->pushOptions->toStdString(), nullptr, false);
        // A lone option arrives as a bare number ("5"), still one option.
        const Json list = parsed.is_number() ? Json::array({parsed}) : text;
        options = ParseUtils::getPrimitiveList<QString>(list).value_or(QList<QString>{});
    }
    co_await env_.storeTextList(QString::fromLatin1(PrefKeys::kPushOptions), options);
}

// --- error cards ---

QCoro::Task<void> SystemUseCase::sendLogToLark(LarkParam param) {
    co_await repository_->sendLogToLark(param.toMap());
}

void SystemUseCase::sendError(const QString& title, const QString& message, const Json& details) {
    Json facts = details.is_object() ? details : Json::object();
    const LarkParam card = LarkParam::error(facts, message, title);
    // Nobody waits for a report, and a report that cannot leave is of no use to anyone.
    runGuarded(
        [](std::shared_ptr<SystemRepositoryImpl> repository, Json map) -> QCoro::Task<void> {
            try {
                co_await repository->sendLogToLark(std::move(map));
            } catch (...) {
            }
        }(repository_, card.toMap()),
        "SystemUseCase.sendError");
}

// --- outside-order alerts ---

void SystemUseCase::insertExternalOrderNotification(ExternalOrderNotification notification) {
    repository_->local()->insertExternalOrderNotification(std::move(notification));
}

std::optional<ExternalOrderNotification> SystemUseCase::loadExternalOrderNotificationById(
    const QString& orderId) {
    return repository_->local()->loadExternalOrderNotificationById(orderId);
}

void SystemUseCase::removeExternalOrderNotificationById(const QString& orderId) {
    repository_->local()->removeExternalOrderNotificationById(orderId);
}

QList<ExternalOrderNotification> SystemUseCase::loadAllExternalOrderNotifications() {
    return repository_->local()->loadAllExternalOrderNotifications();
}

QList<ExternalOrderNotification> SystemUseCase::loadUnshownExternalOrderNotifications() {
    return repository_->local()->loadUnshownExternalOrderNotifications();
}

QList<ExternalOrderNotification> SystemUseCase::loadShownExternalOrderNotificationsInRange(
    const QDateTime& from, const QDateTime& to) {
    return repository_->local()->loadShowedExternalOrderNotifications(
        DateTimeUtils::formatServer(from), DateTimeUtils::formatServer(to));
}

void SystemUseCase::removeExpiredPickupNotifications() {
    repository_->local()->removeExpiredPickupNotifications(
        DateTimeUtils::formatServer(systemLocalNow()));
}

void SystemUseCase::syncExternalOrderNotificationStatus(ExternalOrderNotification& n) const {
    const std::optional<Order> order = env_.loadOrder(n.orderId);
    if (!order) return;
    n.orderStatus = order->status.value_or(0);
    n.paymentStatus = order->paymentStatus;
}

bool SystemUseCase::isAutoConfirmable(const ExternalOrderNotification& n) const {
    return env_.isAutoConfirmable && env_.isAutoConfirmable(n);
}

bool SystemUseCase::shouldRemoveExternalOrderNotification(const ExternalOrderNotification& n,
                                                          std::int64_t refreshMinutes,
                                                          const QDateTime& now) {
    if (usesPartnerOrderFlow(n.externalAppIdentifyId)) return true;
    const bool pending = systemIsPending(n);
    if (!n.isPickup) return !pending;
    if (n.isShow && !pending) return true;
    if (pending) return false;
    const std::optional<QDateTime> booked = DateTimeUtils::tryParse(n.bookingTime);
    return booked && *booked <= now.addSecs(refreshMinutes * 60);
}

void SystemUseCase::processExternalOrderNotification(const QString& orderId) {
    std::optional<ExternalOrderNotification> n = loadExternalOrderNotificationById(orderId);
    if (!n) return;
    syncExternalOrderNotificationStatus(*n);
    if (shouldRemoveExternalOrderNotification(*n, env_.refreshMinutes(), systemLocalNow())) {
        removeExternalOrderNotificationById(orderId);
    } else {
        n->isShow = true;
        insertExternalOrderNotification(std::move(*n));
    }
}

void SystemUseCase::hideExternalOrderNotification(const QString& orderId) {
    std::optional<ExternalOrderNotification> n = loadExternalOrderNotificationById(orderId);
    if (!n) return;
    syncExternalOrderNotificationStatus(*n);
    if (isAutoConfirmable(*n)) {
        n->isShow = true;
        insertExternalOrderNotification(std::move(*n));
        return;
    }
    processExternalOrderNotification(orderId);
}

void SystemUseCase::removeAllExternalOrderNotification(std::int64_t refreshMinutes) {
    const QDateTime now = systemLocalNow();
    std::vector<ExternalOrderNotification> keep;
    std::vector<std::int64_t> remove;
    for (ExternalOrderNotification n : loadAllExternalOrderNotifications()) {
        syncExternalOrderNotificationStatus(n);
        if (!isAutoConfirmable(n) && shouldRemoveExternalOrderNotification(n, refreshMinutes, now)) {
            if (n.id == 0) {
                removeExternalOrderNotificationById(n.orderId);
            } else {
                remove.push_back(n.id);
            }
            continue;
        }
        n.isShow = true;
        keep.push_back(std::move(n));
    }
    if (!keep.empty()) repository_->local()->insertExternalOrderNotifications(std::move(keep));
    if (!remove.empty()) repository_->local()->removeExternalOrderNotificationsByIds(remove);
}

void SystemUseCase::clearExternalOrderNotification() {
    repository_->local()->removeAllExternalOrderNotification();
}

void SystemUseCase::removeAllPushNotification() {
    repository_->local()->removeAllPushNotification();
}

QMetaObject::Connection SystemUseCase::watchExternalOrderNotifications(
    QObject* context, std::function<void(const QList<ExternalOrderNotification>&)> onRows) {
    const std::shared_ptr<SystemLocalImpl> local = repository_->local();
    onRows(local->loadAllExternalOrderNotifications());
    return QObject::connect(local->externalOrderNotificationChanges(), &store::BoxNotifier::changed,
                            context, [local, onRows] {
                                onRows(local->loadAllExternalOrderNotifications());
                            });
}

bool SystemUseCase::shouldReconcileExternalOrderNotificationForBadge(
    const ExternalOrderNotification& n) {
    return n.externalAppIdentifyId > 0 && n.pushType == 0 && systemIsPending(n);
}

bool SystemUseCase::canVerifyExternalOrderNotification(const ExternalOrderNotification& n,
                                                       std::int64_t nowMs) const {
    if (n.timestamp > 0 && nowMs - n.timestamp < kBadgeFreshMs) return false;
    const auto asked = externalOrderVerifiedAt_.constFind(n.orderId);
    return asked == externalOrderVerifiedAt_.constEnd() || nowMs - *asked >= kBadgeRecheckMs;
}

QCoro::Task<void> SystemUseCase::reconcileExternalOrderNotificationsForBadge() {
    if (reconciling_) co_return;
    reconciling_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{reconciling_};

    QStringList ids;
    try {
        QSet<QString> seen;
        const std::int64_t nowMs = Clock::instance().nowMs();
        // A mark as old as the re-check period no longer holds anything back; dropping it keeps
        // the map at the orders asked about in the last five minutes.
        externalOrderVerifiedAt_.removeIf([nowMs](const auto& mark) {
            return nowMs - mark.value() >= kBadgeRecheckMs;
        });
        for (const ExternalOrderNotification& n : loadAllExternalOrderNotifications()) {
            if (!shouldReconcileExternalOrderNotificationForBadge(n) || seen.contains(n.orderId)) {
                continue;
            }
            seen.insert(n.orderId);
            if (!canVerifyExternalOrderNotification(n, nowMs)) continue;
            ids << n.orderId;
            // Marked before asking: an order whose request fails waits its turn like the rest.
            externalOrderVerifiedAt_.insert(n.orderId, nowMs);
        }
    } catch (...) {
        env_.logQuietly(std::current_exception());
        co_return;
    }
    if (ids.isEmpty()) co_return;

    try {
        // The server cannot hold more pages of these orders than this; a server that never
        // calls a page the last must not keep the check asking forever.
        const std::int64_t maxPages = (ids.size() + kBadgePageSize - 1) / kBadgePageSize;
        for (std::int64_t page = 1; page <= maxPages; ++page) {
            GetListOrderParam param(kBadgePageSize, page);
            param.orderIds = ids;
            const PagedList<Order> orders = co_await env_.getListOrder(std::move(param));
            for (const Order& order : orders.items) {
                // A local copy with edits not yet uploaded is newer than the server's: the
                // upload settles it, and its alert with it.
                if (systemHasUnsentEdits(env_.loadOrder(order.localId))) continue;
                env_.saveOrder(order);
                if (!OrderInfoExt::isPending(order)) processExternalOrderNotification(order.localId);
            }
            if (orders.items.isEmpty() || orders.isLastPage()) break;
        }
    } catch (...) {
        env_.logQuietly(std::current_exception());
    }
}
