#include "fnb/fnb_home_start.h"
#include "fnb/device_link_binding.h"

#include <QCoro/QCoroTask>
#include <algorithm>
#include <QDateTime>
#include <QWidget>

#include "common/bloc/stream_utils.h"
#include "common/clock.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "common/controls/auth/confirm_authen_cubit.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "common/session/common_func.h"
#include "common/shift/shift_manager.h"
#include "common/utils/text_ref.h"
#include "common/with_timeout.h"
#include "data/app_preferences.h"
#include "domain/product_use_case.h"
#include "resources/s.h"
#include "services/auth/auto_authentication_service.h"
#include "services/auth/staff_re_authentication.h"
#include "services/order_processing_queue.h"
#include "services/upload/order_sync_service.h"

namespace {

// One guarded step: its error is logged with telemetry and the next step runs.
void fnbStartStep(const std::function<void()>& step) {
    if (!step) return;
    try {
        step();
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, {.pushSentry = true});
    }
}

}  // namespace

void FnbHomeStart::installAutoLock() {
    ConfirmAuthenCubit::setAuthenticator(
        [](int loginType, QString first, QString second) -> QCoro::Task<ConfirmAuthenVerdict> {
            using Auth = StaffReAuthentication;
            Auth::Credentials credentials;
            credentials.loginType =
                loginType == ConfirmAuthenState::kPin ? Auth::LoginType::pin : Auth::LoginType::account;
            credentials.userName = first;
            credentials.password = second;
            Auth check;
            switch (co_await check.authenticateAndLogin(credentials)) {
            case Auth::Outcome::authenticated:
                co_return ConfirmAuthenVerdict{true, std::nullopt};
            case Auth::Outcome::wrongBranch:
                co_return ConfirmAuthenVerdict{false, S::current().accountWrongBranch()};
            case Auth::Outcome::accountNotFound:
                co_return ConfirmAuthenVerdict{false, S::current().accountDoesNotExist()};
            case Auth::Outcome::lockedOut:
                co_return ConfirmAuthenVerdict{
                    false, S::current().smartOtpTooManyAttempts(std::max(1, check.lockedSeconds()))};
            case Auth::Outcome::signedOut:
                break;
            }
            co_return ConfirmAuthenVerdict{};
        });
    AutoAuthenticationService::instance().setWindowHooks(
        [](std::function<void()> onAuthenticated) {
            return CommonFunc::doInSafeContext([&](QWidget* nav) {
                ViewUtils::confirmAuthen(nav, std::move(onAuthenticated));
            });
        },
        [](const QString& name, std::function<void()> action) {
            CommonFunc::addGlobalTapListener(name, std::move(action));
        },
        [](const QString& name) { CommonFunc::removeGlobalTapListener(name); });
}

void FnbHomeStart::refreshIdleLock() {
    installAutoLock();
    AutoAuthenticationService& service = AutoAuthenticationService::instance();
    // The program ended while the lock page was open: the lock still holds.
    if (service.isLockPending()) service.lockScreen();
    service.refresh();
}

QCoro::Task<void> FnbHomeStart::initConnection(Links links) {
    try {
        if (!links.hasLoginDevice || !links.hasLoginDevice()) co_return;
        fnbStartStep(links.connectShopEvents);
        if (links.isCashier && links.isCashier()) {
            fnbStartStep(links.startCashierServer);
            fnbStartStep([&] {
                if (links.initCashierPusher &&
                    !(links.isCashierPusherConnected && links.isCashierPusherConnected())) {
                    links.initCashierPusher();
                }
            });
            fnbStartStep([&] {
                if (links.startOrderQueue) links.startOrderQueue();
                if (links.startUploadService) links.startUploadService();
            });
            co_return;
        }
        if (!links.connectClient || (links.isClientConnected && links.isClientConnected())) {
            co_return;
        }
        bool connected = true;
        try {
            co_await withTimeout(links.connectClient(), std::chrono::seconds(5));
        } catch (...) {
            connected = false;
        }
        if (!connected && links.showError) {
            links.showError(Texts::text({"cannotConnectToCashier",
                                         "Không thể kết nối đến máy thu ngân. Vui lòng thử lại sau."}));
        }
    } catch (...) {
        LogUtils::error(std::current_exception(), {}, {.pushSentry = true});
    }
}

FnbHomeStart::Links FnbHomeStart::standardLinks() {
    // The device links (channel clients, the cashier's server, the order queue and upload
    // service) join here as their modules land; until then only the role is read.
    Links links;
    links.hasLoginDevice = [] { return CommonFunc::getLoginDevice().has_value(); };
    links.isCashier = [] { return CommonFunc::isCashier(); };
    links.showError = [](const QString& text) { ViewUtils::showToastError(text); };
    // Registered only in the process that owns the data folder's queues.
    links.startOrderQueue = [] {
        if (auto queue = ServiceLocator::instance().getOrNull<OrderProcessingService>()) queue->initialize();
    };
    links.startUploadService = [] {
        if (auto upload = ServiceLocator::instance().getOrNull<OrderSyncService>()) upload->initialize();
    };
    DeviceLinkBinding::bindHomeLinks(links);
    return links;
}

QString FnbHomeStart::upsellKey(std::optional<std::int64_t> shopId) {
    return QStringLiteral("lastUpsellProductsSyncDate_") +
           (shopId ? QString::number(*shopId) : QStringLiteral("null"));
}

QCoro::Task<void> FnbHomeStart::syncUpsellProductsOncePerDay(Upsell upsell) {
    const QString key = upsellKey(upsell.shopId());
    const std::int64_t today = upsell.todayMidnightMs();
    if (upsell.readInt(key) == std::optional<std::int64_t>(today)) co_return;
    co_await upsell.sync();
    co_await upsell.writeInt(key, today);
}

FnbHomeStart::Upsell FnbHomeStart::standardUpsell() {
    Upsell u;
    u.shopId = [] { return CommonFunc::getShopId(); };
    u.readInt = [](const QString& key) -> std::optional<std::int64_t> {
        auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
        return prefs ? prefs->getInt(key) : std::nullopt;
    };
    u.writeInt = [](QString key, std::int64_t value) -> QCoro::Task<void> {
        if (auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>()) {
            co_await prefs->setInt(key, value);
        }
    };
    u.sync = []() -> QCoro::Task<void> {
        co_await ServiceLocator::instance().get<ProductUseCase>()->syncUpsellProducts();
    };
    u.todayMidnightMs = [] {
        const QDateTime now = Clock::instance().now().toLocalTime();
        return QDateTime(now.date(), QTime(0, 0)).toMSecsSinceEpoch();
    };
    return u;
}

void FnbHomeStart::handleSecondaryEvent(const QString& method, const QVariantMap& data,
                                        const SecondaryEvents& events) {
    if (method == QStringLiteral("onSecondaryDisplayReady")) {
        if (events.markSecondaryDisplayReady) events.markSecondaryDisplayReady();
    } else if (method == QStringLiteral("onAddProduct")) {
        if (events.publishProduct) events.publishProduct(data);
    }
}

void FnbHomeStart::addLogoutActions(std::function<void()> stopReservations,
                                    std::function<void()> disposeIdleLock,
                                    std::function<void()> disposeExternalOrders) {
    const auto add = [](std::function<void()> action, const char* name) {
        CommonFunc::addLogoutAction([action] { if (action) action(); }, QString::fromLatin1(name));
    };
    add(std::move(stopReservations), "stopReservationNotifier");
    add(std::move(disposeIdleLock), "disposeAutoAuthenticationService");
    add(std::move(disposeExternalOrders), "disposeExternalOrderNotiManager");
}

FnbHomeStart::Hooks FnbHomeStart::standardHooks() {
    Hooks h;
    h.startUpsellSync = [] {
        runGuarded(
            []() -> QCoro::Task<void> {
                try {
                    co_await syncUpsellProductsOncePerDay(standardUpsell());
                } catch (...) {
                    // A failed sync stores nothing, so the next home start tries again.
                    LogUtils::error(std::current_exception(), {}, {.show = false});
                }
            }(),
            "FnbHomeStart.upsell");
    };
    // The booking reminders and the online-order notices land with their modules; their
    // sign-out actions are registered now so the names are in place.
    h.addLogoutActions = [] {
        addLogoutActions({}, [] { AutoAuthenticationService::instance().dispose(); }, {});
    };
    h.refreshIdleLock = &FnbHomeStart::refreshIdleLock;
    h.initConnection = [] { return initConnection(standardLinks()); };
    h.checkShift = []() -> QCoro::Task<void> { co_await ShiftManager::instance().checkAndShowDialog(); };
    return h;
}

QCoro::Task<void> FnbHomeStart::run(QWidget* context, Hooks h) {
    if (h.setSecondaryEventHandler) h.setSecondaryEventHandler();
    fnbStartStep(h.startStockSync);
    fnbStartStep(h.startUpsellSync);
    fnbStartStep(h.startReservationReminders);
    if (h.addLogoutActions) h.addLogoutActions();
    fnbStartStep(h.refreshIdleLock);
    if (h.initConnection) co_await h.initConnection();
    fnbStartStep(h.startMigrations);
    const bool reopenedPayment = h.offerUnfinishedPayment ? co_await h.offerUnfinishedPayment() : false;
    if (reopenedPayment) {
        fnbStartStep(h.clearOrderDrafts);
    } else {
        fnbStartStep(h.offerUnfinishedOrder);
    }
    if (h.checkShift) co_await h.checkShift();
    if (h.initExternalOrders) {
        CommonFunc::doInSafeContext([&](QWidget*) { h.initExternalOrders(context); });
    }
    fnbStartStep(h.initDualDisplay);
    fnbStartStep(h.checkForUpdates);
}
