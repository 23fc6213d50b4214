#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

#include "common/completer.h"
#include "initializer/startup_preferences.h"
#include "startup_test_support.h"
#include "splash/splash_services.h"
#include "splash/splash_view.h"

// The initializer's in-memory preferences and event-loop helper serve the splash tests too.
using FakePreferences = MemoryStartupPreferences;
inline bool splashSpinUntil(const std::function<bool()>& done) { return spinUntil(done); }

struct ConnectionLost : std::runtime_error {
    ConnectionLost() : std::runtime_error("connection lost") {}
};

// Sign-in data with a stored user and scripted sign-in answers; every call goes to `log`.
class FakeSignIn : public SplashSignInData {
public:
    explicit FakeSignIn(QStringList& log) : log_(log) {}

    std::optional<StoredSignIn> user;
    std::optional<AccountShopChoice> choice = AccountShopChoice{5, 9, Json::array(), Json::array()};
    std::optional<Json> loginResponse = Json{{"access_token", "new"}};
    std::function<void()> failUserLogin;  // throws when set
    bool failPushId = false;

    std::optional<StoredSignIn> getUser() override { return user; }
    QCoro::Task<std::optional<AccountShopChoice>> userLogin(Json request) override {
        log_ << "userLogin " + QString::fromStdString(request.dump());
        if (failUserLogin) failUserLogin();
        co_return choice;
    }
    QCoro::Task<std::optional<Json>> login(Json request, std::int64_t accountId) override {
        log_ << QStringLiteral("login %1 %2")
                    .arg(QString::fromStdString(request.dump()))
                    .arg(accountId);
        co_return loginResponse;
    }
    QCoro::Task<void> saveDevice(Json device, bool asLogin) override {
        log_ << QStringLiteral("saveDevice %1 %2")
                    .arg(asLogin ? "login" : "master", QString::fromStdString(device.dump()));
        co_return;
    }
    QCoro::Task<void> saveUserLogin(Json, AccountShopChoice) override {
        log_ << "saveUserLogin";
        co_return;
    }
    QCoro::Task<void> updatePushId() override {
        log_ << "updatePushId";
        if (failPushId) throw std::runtime_error("push id refused");
        co_return;
    }

private:
    QStringList& log_;
};

// Records what the start-up does, in order.
class FakeSplashServices : public SplashServices {
public:
    QStringList log;
    std::shared_ptr<FakePreferences> prefs = std::make_shared<FakePreferences>();
    FakeSignIn signInData{log};
    PairSyncs syncs = std::make_shared<const std::vector<SyncOperation>>();
    DeviceTimeGuardResult clock{AutoTimeStatus::enabled, DeviceTimeGuardPlatform::windows};
    std::optional<Completer<DeviceTimeGuardResult>> heldCheck;  // set: checks wait on it
    int checks = 0;
    bool settingsOpen = true;
    AppType edition = AppType::fnb;
    bool loginDevice = false;
    bool cashier = false;
    bool masterDevice = false;
    bool sessionEnded = false;
    bool localBranches = true;
    bool failBranchSync = false;
    std::int64_t accountId = 0;

    AppType appType() override { return edition; }
    std::shared_ptr<StartupPreferences> preferences() override { return prefs; }
    PairSyncs pairSyncs() override { return syncs; }
    QCoro::Task<DeviceTimeGuardResult> checkDeviceTime() override {
        ++checks;
        if (heldCheck) co_return co_await heldCheck->future();
        co_return clock;
    }
    QCoro::Task<bool> openDateTimeSettings() override { co_return settingsOpen; }
    SplashSignInData* signIn() override { return &signInData; }
    void setSignedInUser(const StoredSignIn& user) override {
        accountId = user.accountId;
        log << QStringLiteral("signedIn %1").arg(user.accountId);
    }
    void forgetSignedInUser() override {
        accountId = 0;
        log << "forgetUser";
    }
    std::int64_t signedInAccountId() override { return accountId; }
    bool isConnectionFailure(std::exception_ptr error) override {
        try {
            std::rethrow_exception(error);
        } catch (const ConnectionLost&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    void setSystemHeaders(const QString& token) override { log << "headers " + token; }
    void updateAllBaseUrlByConfig(bool ignoreSystem) override {
        log << QStringLiteral("updateAllBaseUrl %1").arg(ignoreSystem);
    }
    void setSystemBaseUrl(const QString& url) override { log << "systemUrl " + url; }
    void setSystemV2BaseUrl(const QString& url) override { log << "systemV2Url " + url; }
    void restoreBaseUrlSystem() override { log << "restoreBaseUrlSystem"; }
    void applyNumberFormat() override { log << "numberFormat"; }
    bool hasLocalBranches() override { return localBranches; }
    QCoro::Task<void> syncShopBranches() override {
        log << "syncBranches";
        if (failBranchSync) throw std::runtime_error("offline");
        co_return;
    }
    void loadEInvoiceSetting() override { log << "eInvoice"; }
    void initShiftFromLocal() override { log << "shift"; }
    void applySystemBars() override { log << "systemBars"; }
    void startDeletingOldSyncedOrders() override { log << "deleteOldOrders"; }
    bool hasLoginDevice() override { return loginDevice; }
    std::optional<QString> loginDeviceCode() override {
        return loginDevice ? std::optional<QString>("D-7") : std::nullopt;
    }
    bool isCashier() override { return cashier; }
    bool hasMasterDevice() override { return masterDevice; }
    QCoro::Task<bool> checkLoginSessionEnded() override { co_return sessionEnded; }
    QCoro::Task<void> logout(bool backToLogin) override {
        log << QStringLiteral("logout %1").arg(backToLogin);
        co_return;
    }
    void sendErrorCard(const QString& title, const QString&, const Json& details) override {
        log << "card " + title + " " + QString::fromStdString(details.dump());
    }
};

// Records the screens the start-up opens; a sync dialog succeeds at once when told so.
class FakeSplashView : public SplashView {
public:
    explicit FakeSplashView(QStringList& log) : log_(log) {}

    bool mounted = true;
    bool syncSucceeds = true;
    int refreshes = 0;
    int frames = 0;
    size_t lastSyncCount = 0;

    bool isMounted() const override { return mounted; }
    void refresh() override { ++refreshes; }
    QCoro::Task<void> afterFrame() override {
        ++frames;
        co_return;
    }
    void openLogin(const LoginPageArgs& a) override {
        log_ << QStringLiteral("LOGIN admin=%1 code=%2 intro=%3")
                    .arg(a.isLoginAdmin)
                    .arg(a.deviceCode.value_or("-"))
                    .arg(a.isIntroPage);
    }
    void openHome() override { log_ << "HOME"; }
    void openSelectCashierThenHome(const SelectCashierPageArgs& a) override {
        log_ << QStringLiteral("SELECT_CASHIER %1 %2").arg(a.isConnectCashier).arg(a.isShowLogout);
    }
    void openSyncDialog(PairSyncs syncs, std::function<void()> onSuccess) override {
        lastSyncCount = syncs ? syncs->size() : 0;
        log_ << QStringLiteral("SYNC_DIALOG %1").arg(lastSyncCount);
        if (syncSucceeds) onSuccess();
    }
    QCoro::Task<void> showBrokenSessionDialog() override {
        log_ << "BROKEN_SESSION_DIALOG";
        co_return;
    }
    QCoro::Task<void> showSessionEndedAndLogout() override {
        log_ << "SESSION_ENDED";
        co_return;
    }
    void showOpenSettingsFailed() override { log_ << "TOAST open settings failed"; }

private:
    QStringList& log_;
};
