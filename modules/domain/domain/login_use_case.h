#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/json.h"

#include "network/models/account_shops_response.h"
struct LoginResponse;
struct User;
struct Device;
struct DeviceLog;
struct ShopDevice;
class LoginDeviceParam;
class QObject;
enum class AppType;
class AppPreferences;
class LoginRepository;
class OfflineSignIn;
class RestApiClient;

namespace QCoro {
template <typename T>
class Task;
}

// A sign-in that cannot go on: the answer lacked what the session needs, or the record to store
// is no usable account. Nothing was changed when it is thrown.
class LoginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the sign-in needs of the device this installation signed in as.
struct LoginDeviceRecord {
    std::int64_t shopId = -1;
    QString deviceCode;
    std::int64_t deviceType = -1;
};

// The order-code pool as the device sign-in resets it from a cashier device's settings.
class LoginOrderCodePool {
public:
    struct State {
        std::int64_t currentOrderCode = 0;
        std::optional<QString> lastResetDate;
    };
    virtual ~LoginOrderCodePool() = default;
    // The stored state, or none when nothing is stored.
    virtual std::optional<State> state() = 0;
    // Removes the current code, the reserved codes and the reset date.
    virtual void clearData() = 0;
    // Keeps the reserved codes; a negative code is stored as 0.
    virtual void setCurrentOrderCode(std::int64_t code, std::optional<QString> lastResetDate) = 0;
};

// The result of the account sign-in: the chosen shop (none when the answer named no shop), the
// shop's business-area code, and whether the shop differs from the stored one.
struct UserLoginResult {
    std::optional<AccountShopsResponse> shop;
    std::optional<std::int64_t> businessAreas;
    bool shopChanged = true;
};

// The one way into the sign-in data: account and shop sign-in, the signed-in user's record and
// permissions, the server's session check and the sign-out flag. The surroundings that belong
// to other layers (the login device, the push token, the forced sign-out with its dialog) come
// in as hooks, so this layer never calls a page.
class LoginUseCase {
public:
    struct Hooks {
        // The shared client unless given.
        std::function<RestApiClient&()> client;
        // The registered preferences unless given.
        std::shared_ptr<AppPreferences> preferences;
        // The stored login device; none by default.
        std::function<std::optional<LoginDeviceRecord>()> loginDevice;
        // The device's push token; none by default.
        std::function<QCoro::Task<std::optional<QString>>()> pushToken;
        // Reports an invalid session under `source` and signs out (not awaited). By default
        // CommonFunc::showErrorDialogAndForceLogout.
        std::function<void(const QString& source)> forceLogout;
        // Milliseconds since the Unix epoch by the device clock.
        std::function<std::int64_t()> nowMs;
        // The current user as UserManager holds it, and its replacement. UserManager by default.
        std::function<std::optional<User>()> currentUser;
        std::function<void(const User&)> publishUser;
        // The order-code pool a cashier device sign-in resets; none leaves it alone.
        std::shared_ptr<LoginOrderCodePool> orderCodePool;
        // Asks the automatic sign-out to read the login device's settings again; none by default.
        std::function<void()> refreshAutoSignOut;
        // The loading layer; by default the SessionUi's when one is registered.
        std::function<void()> showLoading;
        std::function<void()> closeLoading;
        // The running edition; AppInfo's by default, fnb without it.
        std::function<AppType()> edition;
    };

    explicit LoginUseCase(std::shared_ptr<LoginRepository> repository, Hooks hooks = {});
    ~LoginUseCase();

    // Account sign-in. When the service cannot be reached (OfflineSignIn::startsOffline) the
    // device's own data is tried; a refusal there passes the request's failure on.
    QCoro::Task<UserLoginResult> userLogin(Json request);
    // Shop sign-in, with the same offline fallback.
    QCoro::Task<LoginResponse> login(Json request);
    // The offline sign-in used on failures; the registered one unless set.
    void setOfflineSignIn(std::shared_ptr<OfflineSignIn> offline);

    // Account sign-in ("/api/system/login") without any fallback. With a chosen shop it points the system families at
    // the shop's servers with the session headers and writes the session preferences; an answer
    // lacking a shop id, account id, API or image domain or access token, or naming a domain that
    // is no host (with an optional port), fails with LoginError before anything changes.
    QCoro::Task<UserLoginResult> userLoginOnline(Json request);
    // Shop sign-in ("/api/login") without any fallback; fills the device's entries into
    // `request`.
    QCoro::Task<LoginResponse> loginOnline(Json request);
    // Maps, publishes and stores the signed-in user; yields the row id. Throws LoginError
    // ("Đã có lỗi xảy ra") after starting the forced sign-out when the answer has no account.
    int64_t saveUserLogin(const LoginResponse& response, std::optional<std::int64_t> businessAreas,
                          QStringList permissionKeys);
    int64_t saveUser(const User& user);
    std::optional<User> getUser();
    void clearUser();
    // Sign-out: the stored row loses its token and keeps the rest for the offline sign-in.
    void forgetStoredToken();

    // Whether the server ended this device's session; false on every error or without a login
    // device. The token travels only with this request.
    QCoro::Task<bool> checkLoginSessionEnded();
    QCoro::Task<bool> logout();
    QCoro::Task<QStringList> getUserPermissionKeys();
    // Fetches the keys and stores them on the signed-in user; nobody signed in: nothing is sent
    // or stored.
    QCoro::Task<void> syncPermission();
    QCoro::Task<void> updatePushId();
    QCoro::Task<void> forgotPassword(QString email);
    // Reads the flag from disk first: the background push handler writes it from another process.
    QCoro::Task<bool> getRequireLogoutFlag();
    void setRequireLogoutFlag();

    // Device sign-in by a typed code: true when signed in, false when the device's type is not
    // one this edition accepts (nothing stored). Without a connection or on a server error it
    // looks the code up, in lower case, among the stored shop devices and signs in offline.
    QCoro::Task<bool> deviceLogin(LoginDeviceParam param);
    bool isAllowLoginDevice(std::int64_t deviceType) const;
    static bool isAllowLoginDevice(AppType edition, std::int64_t deviceType);
    // Signs in as a device chosen from the shop's list. Without a connection or on a server error
    // the chosen device itself is stored and the sign-in is marked offline; a refusal by the
    // server fails and stores nothing.
    QCoro::Task<void> deviceLoginAuthen(ShopDevice device);
    std::optional<Device> getLoginDevice();
    std::optional<Device> getMasterDevice();
    // Stores the record (a row with its deviceId is replaced); a second later the automatic
    // sign-out reads the login device's settings again.
    void saveDevice(const Device& device);
    void clearLoginDevice();
    void clearMasterDevice();
    void clearDevice();
    // Calls `listener` at once with the login device (or none) and again after every change of
    // the device records, until the returned object is destroyed.
    std::unique_ptr<QObject> watchLoginDevice(
        std::function<void(const std::optional<Device>&)> listener);
    // Checks typed credentials with the server: accepted when one of the account's shops is the
    // signed-in shop, else false with "Tài khoản sai chi nhánh". Stores nothing.
    QCoro::Task<std::pair<bool, QString>> confirmAuthen(Json request);
    QCoro::Task<QList<DeviceLog>> getLoginDeviceHistory();

    // The shop an account sign-in takes, in the answer's order: a token sign-in's own shop; the
    // only shop; the login device's shop over the main shop; else the first.
    static std::optional<AccountShopsResponse> chooseShop(
        const QList<AccountShopsResponse>& shops, const Json& request,
        const std::optional<LoginDeviceRecord>& loginDevice);
    // True for "host" or "host:port" (letters, digits, '-' and '.'); nothing else becomes an
    // address.
    static bool isHostWithPort(const QString& text);

    static constexpr int kAppType = 2;

private:
    RestApiClient& client() const;
    AppPreferences& preferences() const;
    std::optional<std::int64_t> storedShopId() const;
    std::optional<LoginDeviceRecord> loginDevice() const;
    QCoro::Task<std::optional<QString>> pushToken() const;
    void forceLogout(const QString& source) const;
    // Stores the record as the only login device; `clearLocalData` drops the offline sign-in
    // markers. A cashier device resets the order-code pool from its settings.
    void saveLoginDevice(Device device, bool clearLocalData = true);
    void resetOrderCodePool(const Device& device);
    bool deviceLoginOffline(const LoginDeviceParam& param);
    void scheduleAutoSignOutRefresh();
    void showLoading() const;
    void closeLoading() const;

    std::shared_ptr<OfflineSignIn> offlineSignIn() const;

    std::shared_ptr<LoginRepository> repository_;
    Hooks hooks_;
    std::shared_ptr<OfflineSignIn> offline_;
};
