#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "device_time_guard/device_time_guard_result.h"

class SplashServices;
class SplashView;
namespace QCoro {
template <typename T>
class Task;
}

// The splash page's decisions: the device-clock check, then restoring the signed-in state
// (token, user, request headers, base addresses, shop state) and leaving for the home page, the
// cashier selection, a sync dialog or the sign-in page. The check-running and start-up-begun
// flags make repeated foreground events harmless: a check in flight is not repeated and the
// data load runs once.
class SplashStartup : public QObject {
    Q_OBJECT
public:
    SplashStartup(SplashServices& services, SplashView& view, QObject* parent = nullptr);
    ~SplashStartup() override;

    const std::optional<DeviceTimeGuardResult>& lastResult() const { return lastResult_; }
    bool isChecking() const { return checking_; }
    bool startupBegun() const { return startupBegun_; }
    // Whether the page shows the blocking page now.
    bool isBlocking() const;

    // Run when the page is made, and again when the application returns to the foreground
    // while the page blocks.
    QCoro::Task<void> handleStartup();
    // The application came back to the foreground.
    void onResumed();
    // The blocking page's button.
    QCoro::Task<void> openDateTimeSettings();

    // A host as the preferences may give it for the system API ("api.example.vn",
    // "10.0.0.5:8443"): letters, digits, dots and hyphens, with an optional port; no scheme,
    // user, path, query or white space. The bearer token goes only to such a host.
    static bool isPlainHost(const QString& host);

    // The preference keys the start-up reads and writes.
    static constexpr const char* kAccessToken = "accessToken";
    static constexpr const char* kLegacyToken = "token";
    static constexpr const char* kLegacyShopId = "shop_id";
    static constexpr const char* kStartupSyncPending = "startupSyncPending";
    static constexpr const char* kApiDomain = "apiDomain";
    static constexpr const char* kApiDomainV2 = "apiDomainV2";
    static constexpr const char* kIsLoginLocal = "isLoginLocal";
    static constexpr const char* kShowOnboarding = "showOnboarding";
    static constexpr const char* kLoginDeviceData = "Login_Device_Data";
    static constexpr const char* kMasterDeviceData = "Master_Device_Data";

private:
    bool checkApplies() const;
    QCoro::Task<bool> checkDeviceTime();
    QCoro::Task<void> initData();
    QCoro::Task<void> restoreSystemAddresses(QString apiDomain, QString apiDomainV2);
    QCoro::Task<void> handleBrokenSession(qint64 accountId, qint64 localId,
                                          std::optional<qint64> shopId, QString userName);
    QCoro::Task<void> migrateOldFormat(QString token, QString shopId);
    QCoro::Task<bool> resumePendingSync();
    void openSyncThenHome();
    QCoro::Task<void> openLogin();
    QCoro::Task<void> openHome();
    std::optional<QString> preferenceString(const char* key) const;
    std::optional<bool> preferenceBool(const char* key) const;

    SplashServices& services_;
    SplashView& view_;
    std::optional<DeviceTimeGuardResult> lastResult_;
    bool checking_ = false;
    bool startupBegun_ = false;
};
