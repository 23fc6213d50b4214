#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <source_location>
#include <type_traits>
#include <utility>

#include "common/session/login_local_dto.h"
#include "common/session/login_service.h"

class QObject;

namespace QCoro {
template <typename T>
class Task;
}

// App-wide session actions without a page of their own: the device role tests, the stored
// sign-in values, sign-out (the only way out of a signed-in state), the forced sign-outs, and
// the device sign-in that follows an account sign-in. The services they call are reached through
// the ServiceLocator (SessionPreferences, LoginService, SessionUi, the sign-out participants).
namespace CommonFunc {
    // --- stored sign-in values ---
    std::optional<std::int64_t> getShopId();
    std::optional<std::int64_t> getAccountId();
    std::optional<QString> getAccessToken();
    // The offline sign-in data; none unless "isLoginLocal" is true and "loginLocalData" exists.
    // Unreadable stored text gives empty maps.
    std::optional<LoginLocalDto> getLoginLocalData();

    // --- device role (read from the store on every call) ---
    std::optional<LoginDeviceInfo> getLoginDevice();
    std::optional<LoginDeviceInfo> getMasterDevice();
    // Signed in as the shop's cashier device (type 0).
    bool isCashier();
    // Signed in as an order-taking handheld (type 1 or 2).
    bool isPda();
    // A client device (type 1, 2 or 4) whose orders travel through the channel service.
    bool isClientDeviceUsePusher();

    // --- sign-out ---
    // Internal: the type-erased forms behind addLogoutAction.
    void addLogoutActionSync(std::function<void()> action, const QString& name);
    void addLogoutActionErased(std::function<QCoro::Task<void>()> action, const QString& name);

    struct LogoutOptions {
        // The page to return to the sign-in page from; the root navigator's when null.
        QObject* context = nullptr;
        // false: sign out but stay on the current page.
        bool backToLogin = true;
        // true: neither tell the server nor upload the order-code counter.
        bool ignoreCallApi = false;
    };
    // Signs out: tells the server, uploads the cashier's order-code counter, forgets the
    // signed-in state (preferences, offline sign-in data, memory), stops the shop's background
    // services and device links, runs the registered logout actions, points the HTTP client back
    // at the system API and returns to the sign-in page. Does nothing without a stored access
    // token. A call while a sign-out runs waits for that one and does nothing more.
    QCoro::Task<void> logout(LogoutOptions options);
    QCoro::Task<void> logout();

    // Runs `action` (returning void or QCoro::Task<void>) once, at the next sign-out. A name
    // registered again replaces its action and keeps its place in the order.
    template <class F>
    void addLogoutAction(F action, const QString& name) {
        using Result = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<Result>) {
            addLogoutActionSync(std::function<void()>(std::move(action)), name);
        } else {
            addLogoutActionErased(std::function<QCoro::Task<void>()>(std::move(action)), name);
        }
    }
    QStringList logoutActionNames();

    // The shell's routine that leaves every page for the sign-in page; set once at start-up.
    using BackToLogin = std::function<QCoro::Task<void>(QObject* context)>;
    void setBackToLogin(BackToLogin action);

    // Whether the server says this device must sign out (false on any error).
    QCoro::Task<bool> checkLoginSessionEnded();
    // "Device code … is signed in on another device", then starts the sign-out (not awaited).
    QCoro::Task<void> showSessionEndedDialogAndLogout(QObject* context);
    // The sign-out confirmation: true when the user agreed (false without a screen).
    QCoro::Task<bool> showLogoutDialog(QObject* context);
    // While a shift is open: true to close the shift, false to sign out at once, none when the
    // dialog was closed (or there is no screen).
    QCoro::Task<std::optional<bool>> showCloseShiftDialog(QObject* context);
    // Reports the invalid session, tells the user (when a page is shown) and signs out.
    // `source` names the caller ("saveUserLogin", "saveUser", "staff_switch").
    QCoro::Task<void> showErrorDialogAndForceLogout(
        QString source, std::source_location where = std::source_location::current());

    // --- device sign-in after an account sign-in ---
    // The edition's data sync after a device sign-in; set once at start-up.
    using SyncAfterLoginDevice = std::function<QCoro::Task<void>(QObject* context)>;
    void setSyncAfterLoginDevice(SyncAfterLoginDevice action);
    // Makes this machine one of the shop's devices: nothing when it already is; the only
    // selectable device, or a new cashier device when there is none, is signed in at once; with
    // several the user chooses (onSelectDevice). Never lets an error escape.
    QCoro::Task<void> handleLoginDevice(
        QObject* context, std::function<void(const SelectableDevice&)> onSelectDevice);

    // --- local network address ---
    std::optional<QString> getIpAddress();
    std::optional<QString> getDefaultGatewayIp();

    // Forgets the actions and the installed routines (tests).
    void resetForTests();

}  // namespace CommonFunc
