#include "common/session/common_func.h"

#include <QDebug>
#include <QHash>
#include <QPointer>

#include <QCoro/QCoroTask>

#include "common/completer.h"
#include "common/di/service_locator.h"
#include "common/network_info/local_network_address.h"
#include "common/network_info/network_info.h"
#include "common/services/log_utils.h"
#include "common/services/secret_scrubber.h"
#include "common/session/session_preferences.h"
#include "common/session/session_ui.h"
#include "common/session/sign_out_participants.h"
#include "common/session/user_manager.h"
#include "common/utils/parse_utils.h"
#include "common/utils/text_ref.h"

namespace {

const QString commonFuncShopIdKey = QStringLiteral("shopId");
const QString commonFuncAccountIdKey = QStringLiteral("accountId");
const QString commonFuncAccessTokenKey = QStringLiteral("accessToken");
const QString commonFuncIsLoginLocalKey = QStringLiteral("isLoginLocal");
const QString commonFuncLoginLocalDataKey = QStringLiteral("loginLocalData");

}  // namespace

// Named, not anonymous: the sign-out coroutine keeps a reference to it across its waits.
namespace common_func_detail {
struct CommonFuncState {
    QStringList actionOrder;
    QHash<QString, std::function<QCoro::Task<void>()>> actions;
    CommonFunc::BackToLogin backToLogin;
    CommonFunc::SyncAfterLoginDevice syncAfterLoginDevice;
    std::optional<Completer<void>> runningLogout;
};

CommonFuncState& commonFuncState() {
    static CommonFuncState state;
    return state;
}
}  // namespace common_func_detail

namespace {
using common_func_detail::commonFuncState;

template <class T>
std::shared_ptr<T> commonFuncParticipant(const char* what) {
    auto participant = ServiceLocator::instance().getOrNull<T>();
    if (!participant) qWarning("Sign-out: no %s registered, step skipped", what);
    return participant;
}

// A step that sign-out starts and does not wait for: its failure is reported, never thrown.
template <class T>
QCoro::Task<void> commonFuncUnawaited(QCoro::Task<T> task) {
    co_await std::move(task);
}

QCoro::Task<void> commonFuncCallSync(std::function<void()> action) {
    action();
    co_return;
}

// The steps after the token check; see logout().
QCoro::Task<void> commonFuncLogoutSteps(CommonFunc::LogoutOptions options,
                                        std::shared_ptr<SessionPreferences> preferences) {
    const bool hadContext = options.context != nullptr;
    QPointer<QObject> givenContext(options.context);

    if (!options.ignoreCallApi) {
        if (CommonFunc::isCashier()) {
            if (auto orderCodes = commonFuncParticipant<OrderCodeSync>("order-code pool")) {
                try {
                    co_await orderCodes->updateCurrentCodeToServer();
                } catch (...) {
                    // The local sign-out must not depend on the upload.
                }
            }
        }
        if (auto login = LoginService::current()) {
            runGuarded(commonFuncUnawaited(login->logout()), "sign-out request");
        }
    }

    co_await preferences->clear();
    // The offline sign-in holds the previous user's credentials: it must not be replayed for
    // whoever signs in next.
    co_await preferences->clearLoginLocalData();
    UserManager::instance().clear();

    const auto background = commonFuncParticipant<BackgroundServiceControl>("background services");
    const auto links = commonFuncParticipant<DeviceLinkControl>("device links");
    if (background) background->stopSystemService();
    if (links) {
        runGuarded(links->disconnectShopEvents(), "sign-out: shop events");
        if (CommonFunc::isCashier()) {
            runGuarded(links->disconnectCashierPusher(), "sign-out: cashier channel");
            runGuarded(links->stopCashierServer(), "sign-out: cashier server");
        } else {
            runGuarded(links->disconnectPdaPusher(true), "sign-out: handheld channel");
            links->disconnectPdaSocket();
        }
    }
    if (background) {
        background->stopOrderProcessing();
        background->disposeOrderSync();
    }

    // Actions registered while these run wait for the next sign-out. Each is taken off before it
    // runs, so one that registers itself again stays for the next sign-out; one that fails is
    // logged and does not keep the others from cleaning up.
    auto& state = commonFuncState();
    const QStringList names = state.actionOrder;
    for (const QString& name : names) {
        const auto it = state.actions.find(name);
        if (it == state.actions.end()) continue;
        auto action = std::move(it.value());
        state.actions.erase(it);
        state.actionOrder.removeOne(name);
        try {
            if (action) co_await action();
        } catch (...) {
            LogUtils::error(std::current_exception(), QString(), LogOptions{.show = false});
        }
    }

    if (auto api = commonFuncParticipant<ApiBaseAddress>("HTTP client"))
        api->restoreBaseUrlSystem();

    if (!options.backToLogin) co_return;
    const auto ui = SessionUi::current();
    QObject* context = hadContext ? givenContext.data() : (ui ? ui->currentContext() : nullptr);
    if (!hadContext && !context) co_return;
    if (ui) ui->closeLoading();
    QPointer<QObject> mounted(context);
    if (mounted && state.backToLogin) {
        auto backToLogin = state.backToLogin;
        co_await backToLogin(mounted.data());
    }
}

}  // namespace

// ---- stored sign-in values ---------------------------------------------------------------------

std::optional<std::int64_t> CommonFunc::getShopId() {
    const auto preferences = SessionPreferences::current();
    return preferences ? preferences->getInt(commonFuncShopIdKey) : std::nullopt;
}

std::optional<std::int64_t> CommonFunc::getAccountId() {
    const auto preferences = SessionPreferences::current();
    return preferences ? preferences->getInt(commonFuncAccountIdKey) : std::nullopt;
}

std::optional<QString> CommonFunc::getAccessToken() {
    const auto preferences = SessionPreferences::current();
    return preferences ? preferences->getString(commonFuncAccessTokenKey) : std::nullopt;
}

std::optional<LoginLocalDto> CommonFunc::getLoginLocalData() {
    const auto preferences = SessionPreferences::current();
    if (!preferences || preferences->getBool(commonFuncIsLoginLocalKey) != true)
        return std::nullopt;
    const auto text = preferences->getString(commonFuncLoginLocalDataKey);
    if (!text) return std::nullopt;
    const Json stored = ParseUtils::getMap(Json(text->toStdString())).value_or(Json::object());
    LoginLocalDto dto;
    if (const auto user = stored.find("user"); user != stored.end()) {
        dto.user = ParseUtils::getMap(*user).value_or(Json::object());
    }
    if (const auto shop = stored.find("shop"); shop != stored.end()) {
        dto.shop = ParseUtils::getMap(*shop).value_or(Json::object());
    }
    return dto;
}

// ---- device role -------------------------------------------------------------------------------

std::optional<LoginDeviceInfo> CommonFunc::getLoginDevice() {
    const auto login = LoginService::current();
    return login ? login->getLoginDevice() : std::nullopt;
}

std::optional<LoginDeviceInfo> CommonFunc::getMasterDevice() {
    const auto login = LoginService::current();
    return login ? login->getMasterDevice() : std::nullopt;
}

bool CommonFunc::isCashier() {
    const auto device = getLoginDevice();
    return device && device->deviceType == 0;
}

bool CommonFunc::isPda() {
    const auto device = getLoginDevice();
    return device && (device->deviceType == 1 || device->deviceType == 2);
}

bool CommonFunc::isClientDeviceUsePusher() {
    const auto device = getLoginDevice();
    if (!device) return false;
    const auto type = device->deviceType;
    return (type == 1 || type == 2 || type == 4) && device->sendOrderBy == 1;
}

// ---- sign-out ----------------------------------------------------------------------------------

QCoro::Task<void> CommonFunc::logout() {
    return logout(LogoutOptions{});
}

QCoro::Task<void> CommonFunc::logout(LogoutOptions options) {
    auto& state = commonFuncState();
    if (state.runningLogout) {
        // Overlapping sign-outs would stop the services and run the actions twice.
        co_await state.runningLogout->future();
        co_return;
    }
    const auto preferences = SessionPreferences::current();
    if (!preferences) {
        qWarning("Sign-out: no preferences registered");
        co_return;
    }
    const auto token = preferences->getString(commonFuncAccessTokenKey);
    if (!token || token->isEmpty()) co_return;

    Completer<void> running;
    state.runningLogout = running;
    std::exception_ptr error;
    try {
        co_await commonFuncLogoutSteps(options, preferences);
    } catch (...) {
        error = std::current_exception();
    }
    state.runningLogout.reset();
    running.complete();
    if (error) std::rethrow_exception(error);
}

void CommonFunc::addLogoutActionErased(std::function<QCoro::Task<void>()> action,
                                       const QString& name) {
    auto& state = commonFuncState();
    if (!state.actions.contains(name)) state.actionOrder.push_back(name);
    state.actions.insert(name, std::move(action));
}

void CommonFunc::addLogoutActionSync(std::function<void()> action, const QString& name) {
    addLogoutActionErased([action = std::move(action)]() { return commonFuncCallSync(action); },
                          name);
}

QStringList CommonFunc::logoutActionNames() {
    return commonFuncState().actionOrder;
}

void CommonFunc::setBackToLogin(BackToLogin action) {
    commonFuncState().backToLogin = std::move(action);
}

QCoro::Task<bool> CommonFunc::checkLoginSessionEnded() {
    const auto login = LoginService::current();
    if (!login) co_return false;
    try {
        co_return co_await login->checkLoginSessionEnded();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<void> CommonFunc::showSessionEndedDialogAndLogout(QObject* context) {
    const auto device = getLoginDevice();
    const QString message =
        Texts::message({"deviceLoggedInElsewhere",
                        "Mã thiết bị {deviceCode} đã được đăng nhập trên thiết bị khác"},
                       {{"deviceCode", device ? device->deviceCode : QString()}});
    if (const auto ui = SessionUi::current()) co_await ui->showSystemNotice(context, message);
    runGuarded(logout(), "sign-out after the session ended");
}

QCoro::Task<bool> CommonFunc::showLogoutDialog(QObject* context) {
    const auto ui = SessionUi::current();
    if (!ui) co_return false;
    co_return co_await ui->showLogoutDialog(context);
}

QCoro::Task<std::optional<bool>> CommonFunc::showCloseShiftDialog(QObject* context) {
    const auto ui = SessionUi::current();
    if (!ui) co_return std::nullopt;
    co_return co_await ui->showCloseShiftDialog(context);
}

QCoro::Task<void> CommonFunc::showErrorDialogAndForceLogout(QString source,
                                                            std::source_location where) {
    if (const auto chat = ServiceLocator::instance().getOrNull<ErrorChatLog>()) {
        // No stack walk in this build: the calling function stands in for the trace.
        const QString trace =
            QStringLiteral("%1 (%2:%3)")
                .arg(QString::fromUtf8(where.function_name()), QString::fromUtf8(where.file_name()))
                .arg(where.line());
        Json details = Json::object();
        details["source"] = source.toStdString();
        details["stack_trace"] = trace.toStdString();
        try {
            chat->sendError(QStringLiteral("Force logout: invalid session"),
                            QStringLiteral("Có lỗi xảy ra, cần đăng nhập lại. User was forced to "
                                           "logout."),
                            SecretScrubber::scrubJson(details));
        } catch (...) {
            reportUncaught(std::current_exception(), "forced sign-out report");
        }
    }
    const auto ui = SessionUi::current();
    if (ui) {
        if (QObject* context = ui->currentContext()) {
            co_await ui->showSystemNotice(context,
                                          Texts::text({"errorOccurredPleaseLoginAgain",
                                                       "Có lỗi xảy ra, vui lòng đăng nhập lại"}));
        }
    }
    co_await logout();
}

// ---- device sign-in ----------------------------------------------------------------------------

void CommonFunc::setSyncAfterLoginDevice(SyncAfterLoginDevice action) {
    commonFuncState().syncAfterLoginDevice = std::move(action);
}

QCoro::Task<void> CommonFunc::handleLoginDevice(
    QObject* context, std::function<void(const SelectableDevice&)> onSelectDevice) {
    const auto login = LoginService::current();
    const auto ui = SessionUi::current();
    QPointer<QObject> page(context);
    try {
        if (!login) throw std::logic_error("no sign-in service registered");
        if (login->getLoginDevice()) co_return;
        if (ui) ui->showLoading(context);
        const QList<SelectableDevice> devices = co_await login->getSelectableDevicesForCurrentApp();
        if (ui) ui->closeLoading();
        if (devices.size() > 1) {
            if (ui && ui->currentContext() && page) {
                co_await ui->showSelectDevice(page.data(), devices, std::move(onSelectDevice));
            }
            co_return;
        }
        if (devices.isEmpty()) {
            co_await login->createDeviceAndLogin();
        } else {
            co_await login->deviceLoginAuthen(devices.first());
        }
        const auto sync = commonFuncState().syncAfterLoginDevice;
        if (login->getLoginDevice() && page && sync) co_await sync(page.data());
    } catch (...) {
        if (ui) ui->closeLoading();
        LogUtils::error(std::current_exception(), {}, LogOptions{.pushSentry = true});
    }
}

// ---- local network address ---------------------------------------------------------------------

std::optional<QString> CommonFunc::getIpAddress() {
    return LocalNetworkAddress::getIpAddress(*NetworkInfo::current());
}

std::optional<QString> CommonFunc::getDefaultGatewayIp() {
    return LocalNetworkAddress::getDefaultGatewayIp(*NetworkInfo::current());
}

void CommonFunc::resetForTests() {
    auto& state = commonFuncState();
    state.actionOrder.clear();
    state.actions.clear();
    state.backToLogin = nullptr;
    state.syncAfterLoginDevice = nullptr;
    state.runningLogout.reset();
}
