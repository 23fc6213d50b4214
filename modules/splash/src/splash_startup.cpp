#include "splash/splash_startup.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QRegularExpression>

#include "common/services/log_utils.h"
#include "initializer/startup_preferences.h"
#include "splash/splash_services.h"
#include "splash/splash_view.h"

namespace {

// A device record of the old sign-in format; none for a missing or unreadable text.
std::optional<Json> splashDeviceRecord(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    Json parsed = Json::parse(text->toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

bool splashIsCashierRecord(const Json& device) {
    const auto it = device.find("device_type");
    return it != device.end() && it->is_number_integer() && it->get<std::int64_t>() == 0;
}

QString splashOptionalNumber(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

}  // namespace

SplashStartup::SplashStartup(SplashServices& services, SplashView& view, QObject* parent)
    : QObject(parent), services_(services), view_(view) {}

SplashStartup::~SplashStartup() = default;

bool SplashStartup::checkApplies() const {
    switch (services_.appType()) {
        case AppType::fnb:
        case AppType::retail:
        case AppType::kiosk:
        case AppType::invoice:
        case AppType::spa:
            return true;
        default:
            return false;
    }
}

bool SplashStartup::isBlocking() const {
    return checkApplies() && deviceTimeGuardBlocks(lastResult_);
}

bool SplashStartup::isPlainHost(const QString& host) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)(?::([0-9]{1,5}))?$)"));
    const QRegularExpressionMatch match = pattern.match(host);
    if (!match.hasMatch() || match.captured(1).size() > 253) return false;
    if (match.hasCaptured(2)) {
        const int port = match.captured(2).toInt();
        if (port < 1 || port > 65535) return false;
    }
    return true;
}

std::optional<QString> SplashStartup::preferenceString(const char* key) const {
    const auto preferences = services_.preferences();
    return preferences ? preferences->getString(QString::fromLatin1(key)) : std::nullopt;
}

std::optional<bool> SplashStartup::preferenceBool(const char* key) const {
    const auto preferences = services_.preferences();
    return preferences ? preferences->getBool(QString::fromLatin1(key)) : std::nullopt;
}

QCoro::Task<bool> SplashStartup::checkDeviceTime() {
    if (!checkApplies()) co_return true;
    // A check in flight answers from the last result instead of asking again.
    if (checking_) co_return !isBlocking();
    checking_ = true;
    view_.refresh();
    QPointer<SplashStartup> alive(this);
    const DeviceTimeGuardResult result = co_await services_.checkDeviceTime();
    if (!alive) co_return false;
    checking_ = false;
    if (!view_.isMounted()) co_return false;
    lastResult_ = result;
    view_.refresh();
    co_return !result.blocksStartup();
}

QCoro::Task<void> SplashStartup::handleStartup() {
    QPointer<SplashStartup> alive(this);
    const bool mayContinue = co_await checkDeviceTime();
    if (!alive || !view_.isMounted() || !mayContinue || startupBegun_) co_return;
    startupBegun_ = true;
    co_await initData();
}

void SplashStartup::onResumed() {
    if (isBlocking()) runGuarded(handleStartup(), "splash: check after returning");
}

QCoro::Task<void> SplashStartup::openDateTimeSettings() {
    QPointer<SplashStartup> alive(this);
    const bool opened = co_await services_.openDateTimeSettings();
    if (alive && !opened) view_.showOpenSettingsFailed();
}

QCoro::Task<void> SplashStartup::initData() {
    QPointer<SplashStartup> alive(this);
    const std::optional<QString> token = preferenceString(kAccessToken);
    SplashSignInData* signIn = services_.signIn();
    const std::optional<StoredSignIn> user = signIn ? signIn->getUser() : std::nullopt;
    if (!token || token->isEmpty() || !user) {
        const QString legacyToken = preferenceString(kLegacyToken).value_or(QString());
        const QString legacyShopId = preferenceString(kLegacyShopId).value_or(QString());
        if (!legacyToken.isEmpty() && !legacyShopId.isEmpty()) {
            runGuarded(migrateOldFormat(legacyToken, legacyShopId), "splash: migration");
        } else {
            co_await openLogin();
        }
        co_return;
    }

    const bool syncPending = preferenceBool(kStartupSyncPending).value_or(false);
    services_.setSystemHeaders(*token);
    co_await restoreSystemAddresses(preferenceString(kApiDomain).value_or(QString()),
                                    preferenceString(kApiDomainV2).value_or(QString()));
    if (!alive) co_return;

    if (user->accountId < 1) {
        co_await handleBrokenSession(user->accountId, user->localId, user->shopId, user->userName);
        co_return;
    }

    services_.setSignedInUser(*user);
    services_.applyNumberFormat();
    if (!services_.hasLocalBranches()) {
        try {
            co_await services_.syncShopBranches();
        } catch (...) {
            // The start-up goes on with whatever branches are stored.
        }
        if (!alive) co_return;
    }
    services_.loadEInvoiceSetting();
    services_.initShiftFromLocal();
    services_.applySystemBars();
    services_.startDeletingOldSyncedOrders();

    bool pushIdFailed = false;
    try {
        co_await signIn->updatePushId();
    } catch (...) {
        pushIdFailed = true;
    }
    if (!alive) co_return;
    if (pushIdFailed && services_.signedInAccountId() < 1) {
        co_await services_.logout(true);
        co_return;
    }

    if (syncPending) {
        const bool opened = co_await resumePendingSync();
        if (!alive || opened) co_return;
    }

    const bool ended = co_await services_.checkLoginSessionEnded();
    if (!alive) co_return;
    if (ended) {
        co_await view_.afterFrame();
        if (!alive || !view_.isMounted()) co_return;
        co_await view_.showSessionEndedAndLogout();
        co_return;
    }
    co_await openHome();
}

QCoro::Task<void> SplashStartup::restoreSystemAddresses(QString apiDomain, QString apiDomainV2) {
    services_.updateAllBaseUrlByConfig(true);
    // The system families carry the bearer token: they only ever point at a plain host from the
    // preferences, else at the address of the chosen environment.
    if (isPlainHost(apiDomain)) {
        services_.setSystemBaseUrl(QStringLiteral("https://") + apiDomain);
    } else {
        if (!apiDomain.isEmpty()) {
            LogUtils::error(QStringLiteral("apiDomain is not a plain host: ") + apiDomain, {},
                            LogOptions{.show = false});
        }
        services_.restoreBaseUrlSystem();
    }
    if (isPlainHost(apiDomainV2)) {
        services_.setSystemV2BaseUrl(QStringLiteral("https://") + apiDomainV2);
    } else if (!apiDomainV2.isEmpty()) {
        LogUtils::error(QStringLiteral("apiDomainV2 is not a plain host: ") + apiDomainV2, {},
                        LogOptions{.show = false});
    }
    co_return;
}

QCoro::Task<void> SplashStartup::handleBrokenSession(qint64 accountId, qint64 localId,
                                                     std::optional<qint64> shopId,
                                                     QString userName) {
    QPointer<SplashStartup> alive(this);
    const std::optional<bool> loginLocal = preferenceBool(kIsLoginLocal);
    Json details = Json::object();
    details["source"] = "splash_startup";
    details["reason"] = QStringLiteral("invalid_account_id(%1)").arg(accountId).toStdString();
    details["user_info"] = QStringLiteral("id=%1, accountId=%2, shopId=%3, userName=%4")
                               .arg(localId)
                               .arg(accountId)
                               .arg(splashOptionalNumber(shopId), userName)
                               .toStdString();
    details["is_login_local"] = loginLocal ? (*loginLocal ? "true" : "false") : "null";
    // No stack walk in this build: the place stands in for the trace.
    details["stack_trace"] = "SplashStartup.initData";
    services_.sendErrorCard(QStringLiteral("Force logout: invalid session"),
                            QStringLiteral("Có lỗi xảy ra, cần đăng nhập lại. User was forced to "
                                           "logout."),
                            details);
    co_await view_.afterFrame();
    if (!alive || !view_.isMounted()) co_return;
    co_await view_.showBrokenSessionDialog();
    if (!alive || !view_.isMounted()) co_return;
    co_await services_.logout(false);
    if (!alive) co_return;
    co_await openLogin();
}

QCoro::Task<void> SplashStartup::migrateOldFormat(QString token, QString shopId) {
    QPointer<SplashStartup> alive(this);
    const std::shared_ptr<StartupPreferences> preferences = services_.preferences();
    std::exception_ptr failure;
    try {
        SplashSignInData* signIn = services_.signIn();
        if (!signIn) throw std::logic_error("no sign-in data to migrate the old sign-in with");
        Json request = Json::object();
        request["shop_id"] = shopId.toStdString();
        request["token"] = token.toStdString();
        request["login_type"] = 4;
        const std::optional<AccountShopChoice> choice = co_await signIn->userLogin(request);
        if (!alive) co_return;
        if (!choice) {
            co_await openLogin();
            co_return;
        }
        Json shop = Json::object();
        shop["shop_id"] = choice->shopId;
        const std::optional<Json> response = co_await signIn->login(shop, choice->accountId);
        if (!alive) co_return;
        if (!response) {
            co_await openLogin();
            co_return;
        }
        const std::optional<Json> loginDevice =
            splashDeviceRecord(preferenceString(kLoginDeviceData));
        const std::optional<Json> masterDevice =
            splashDeviceRecord(preferenceString(kMasterDeviceData));
        const bool wasCashier = loginDevice && splashIsCashierRecord(*loginDevice);
        if (loginDevice) co_await signIn->saveDevice(*loginDevice, true);
        if (masterDevice && !wasCashier) co_await signIn->saveDevice(*masterDevice, false);
        co_await signIn->saveUserLogin(*response, *choice);
        if (!preferences) throw std::logic_error("the preferences are not open");
        for (const char* key : {kLegacyToken, kLegacyShopId, kLoginDeviceData, kMasterDeviceData}) {
            co_await preferences->remove(QString::fromLatin1(key));
        }
        co_await preferences->setBool(QString::fromLatin1(kStartupSyncPending), true);
        if (!alive) co_return;
        if (view_.isMounted()) openSyncThenHome();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive) co_return;
    LogUtils::error(failure, QStringLiteral("SplashStartup.migrateOldFormat"),
                    LogOptions{.show = false});
    // A sign-in that never reached the server keeps the old sign-in, so the next start tries
    // again; a refused or broken one is cleared.
    if (!services_.isConnectionFailure(failure) && preferences) co_await preferences->clear();
    if (!alive) co_return;
    services_.forgetSignedInUser();
    services_.restoreBaseUrlSystem();
    co_await openLogin();
}

void SplashStartup::openSyncThenHome() {
    const PairSyncs syncs = services_.pairSyncs();
    QPointer<SplashStartup> alive(this);
    const std::shared_ptr<StartupPreferences> preferences = services_.preferences();
    auto onSuccess = [alive, preferences] {
        if (preferences) {
            runGuarded(
                [](std::shared_ptr<StartupPreferences> p) -> QCoro::Task<void> {
                    co_await p->remove(QString::fromLatin1(kStartupSyncPending));
                }(preferences),
                "splash: sync finished");
        }
        if (alive) runGuarded(alive->openHome(), "splash: home after the sync");
    };
    // Nothing to sync: the pending flag goes and the start-up goes on, as after a sync.
    if (!syncs || syncs->empty()) {
        onSuccess();
        return;
    }
    view_.openSyncDialog(syncs, onSuccess);
}

QCoro::Task<bool> SplashStartup::resumePendingSync() {
    QPointer<SplashStartup> alive(this);
    const PairSyncs syncs = services_.pairSyncs();
    if (!syncs || syncs->empty()) {
        if (const auto preferences = services_.preferences()) {
            co_await preferences->remove(QString::fromLatin1(kStartupSyncPending));
        }
        co_return false;
    }
    co_await view_.afterFrame();
    if (!alive) co_return true;
    if (view_.isMounted()) openSyncThenHome();
    co_return true;
}

QCoro::Task<void> SplashStartup::openLogin() {
    QPointer<SplashStartup> alive(this);
    services_.updateAllBaseUrlByConfig(false);
    co_await view_.afterFrame();
    if (!alive || !view_.isMounted()) co_return;
    LoginPageArgs args;
    args.isLoginAdmin = !services_.hasLoginDevice();
    args.deviceCode = services_.loginDeviceCode();
    args.isIntroPage = !preferenceBool(kShowOnboarding).value_or(false);
    view_.openLogin(args);
}

QCoro::Task<void> SplashStartup::openHome() {
    QPointer<SplashStartup> alive(this);
    const bool clientDevice = !services_.isCashier() && services_.hasLoginDevice();
    const bool hasMaster = clientDevice && services_.hasMasterDevice();
    co_await view_.afterFrame();
    if (!alive || !view_.isMounted()) co_return;
    if (clientDevice && !hasMaster) {
        view_.openSelectCashierThenHome(SelectCashierPageArgs{true, true});
    } else {
        view_.openHome();
    }
}
