#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "common/enums/edition_enums.h"
#include "common/json.h"
#include "device_time_guard/device_time_guard_result.h"
#include "initializer/app_state.h"
#include "splash/splash_sign_in_data.h"

class StartupPreferences;
namespace QCoro {
template <typename T>
class Task;
}

// Everything the splash page's start-up reads, writes and calls outside its own screen. The
// standard implementation reaches the running application's services; tests give fakes.
class SplashServices {
public:
    virtual ~SplashServices() = default;

    virtual AppType appType() = 0;
    // The device preferences; null when they could not be opened.
    virtual std::shared_ptr<StartupPreferences> preferences() = 0;
    // The master-data sync list of the application state.
    virtual PairSyncs pairSyncs() = 0;

    // --- device clock ---
    virtual QCoro::Task<DeviceTimeGuardResult> checkDeviceTime() = 0;
    virtual QCoro::Task<bool> openDateTimeSettings() = 0;

    // --- signed-in state ---
    virtual SplashSignInData* signIn() = 0;  // null: no sign-in data available
    virtual void setSignedInUser(const StoredSignIn& user) = 0;
    virtual void forgetSignedInUser() = 0;
    // The signed-in account's id; 0 without one.
    virtual std::int64_t signedInAccountId() = 0;
    // Whether a failed call never reached the server (no connection, time-out).
    virtual bool isConnectionFailure(std::exception_ptr error) = 0;

    // --- the HTTP client ---
    // The sign-in headers with this bearer token, on the system families.
    virtual void setSystemHeaders(const QString& accessToken) = 0;
    virtual void updateAllBaseUrlByConfig(bool ignoreSystem) = 0;
    virtual void setSystemBaseUrl(const QString& url) = 0;
    virtual void setSystemV2BaseUrl(const QString& url) = 0;
    virtual void restoreBaseUrlSystem() = 0;

    // --- the shop's local state ---
    virtual void applyNumberFormat() = 0;
    virtual bool hasLocalBranches() = 0;
    virtual QCoro::Task<void> syncShopBranches() = 0;
    virtual void loadEInvoiceSetting() = 0;
    virtual void initShiftFromLocal() = 0;
    virtual void applySystemBars() = 0;
    virtual void startDeletingOldSyncedOrders() = 0;

    // --- the device sign-in ---
    virtual bool hasLoginDevice() = 0;
    virtual std::optional<QString> loginDeviceCode() = 0;
    virtual bool isCashier() = 0;
    virtual bool hasMasterDevice() = 0;
    virtual QCoro::Task<bool> checkLoginSessionEnded() = 0;
    virtual QCoro::Task<void> logout(bool backToLogin) = 0;

    // A red team-chat card; not awaited, its failure ignored.
    virtual void sendErrorCard(const QString& title, const QString& message,
                               const Json& details) = 0;
};

// The running application's services.
std::unique_ptr<SplashServices> makeStandardSplashServices();
