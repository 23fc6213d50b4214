#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "common/json.h"
#include "common/services/app_environment.h"
#include "common/session/login_local_dto.h"

namespace QCoro {
template <typename T>
class Task;
}
struct NetworkRequestLogConsoleEntry;
struct NetworkResponseLogConsoleEntry;

// Kinds of network connection that the connectivity service reports.
enum class ConnectionKind { none, wifi, mobile, ethernet, vpn, bluetooth, other };

// Device and application identity as the sign-in headers need it; empty texts when unknown.
struct DeviceIdentity {
    QString deviceId;
    QString deviceName;
    QString osVersion;
    QString versionName;
};

// What the HTTP client needs from the rest of the application. The defaults reach the shared
// services where they exist (Clock, AppInfo, SessionPreferences, CommonFunc, CommonValue, LogUtils,
// S, Qt's network information); the sign-ins and the developer console are not reachable from
// here and need an installed subclass (see setCurrent). Tests install fakes.
class NetworkEnvironment {
public:
    virtual ~NetworkEnvironment();

    // The process-wide environment (a default one until setCurrent is called).
    static NetworkEnvironment& current();
    static std::shared_ptr<NetworkEnvironment> currentShared();
    static void setCurrent(std::shared_ptr<NetworkEnvironment> environment);

    // --- time (the shared Clock by default) ---
    virtual QDateTime now() const;
    virtual qint64 monotonicMs() const;
    virtual QCoro::Task<void> sleep(std::chrono::milliseconds delay);

    // --- identity and language (AppInfo) ---
    virtual DeviceIdentity deviceIdentity() const;
    // The two-letter code of the application's language; none until it is chosen.
    virtual std::optional<QString> languageCode() const;

    // --- preferences (AppPreferences) ---
    virtual std::optional<QString> preferenceString(const QString& key) const;
    // A preference holding a JSON object ("configDomain"); null when missing or unreadable.
    virtual Json preferenceMap(const QString& key) const;
    // The pending offline sign-in record, decoded (CommonFunc.getLoginLocalData).
    virtual std::optional<LoginLocalDto> loginLocalData() const;
    virtual QCoro::Task<void> clearLoginLocalData();

    // --- sign-in (LoginUseCase) ---
    // Run by the system family's re-authentication while other requests wait for it: every
    // request these steps make besides the two sign-ins must pass InvokeArgs::signInStep, or it
    // would wait for the re-authentication it belongs to.
    // The account sign-in; true when it chose an account shop.
    virtual QCoro::Task<bool> userLogin(Json user);
    // The shop sign-in; true when it yielded a sign-in result.
    virtual QCoro::Task<bool> shopLogin(Json shop);

    // --- app-wide actions (CommonFunc, CommonValue) ---
    // Starts the sign-out without calling the server (CommonFunc.logout with ignoreCallApi);
    // not awaited by the client.
    virtual void startLogout();
    // Sets the application's current environment (CommonValue); its listener runs when the
    // value changes.
    virtual void setCurrentEnvironment(AppEnvironment environment);
    virtual AppEnvironment currentEnvironment() const;

    // --- connectivity service ---
    virtual QCoro::Task<std::vector<ConnectionKind>> checkConnectivity();

    // --- logging (LogUtils, LogConsole) ---
    // An error for the log and telemetry, never shown as a toast.
    virtual void logError(const QString& message, std::exception_ptr error);
    // Whether a developer console takes network entries; while none does, the log step builds
    // no entry at all (masking an entry costs time on every request).
    virtual bool networkLogListening() const;
    // A network entry of the developer console; without a console nothing is written.
    virtual void logNetwork(const NetworkRequestLogConsoleEntry& request,
                            const NetworkResponseLogConsoleEntry& response);

    // --- texts (S) ---
    virtual QString text(const char* key, const QString& vietnameseDefault) const;
};
