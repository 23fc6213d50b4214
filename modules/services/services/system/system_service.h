#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "domain/system/system_info_dto.h"

class ClockTimer;

namespace QCoro {
template <typename T>
class Task;
}

// Keeps the application in touch with the operators' system feed: polls it every "updated_json"
// seconds, shows its message once per new "last_update", stops the order upload when the feed
// says "syncFlg" 0 and lets a stopped upload resume after the shop's staggered check interval,
// and on every return to the foreground checks whether the device was signed in elsewhere,
// refreshes the live stock and checks the clock. One per process, started by the home page.
class SystemService : public QObject {
    Q_OBJECT
public:
    enum class Lifecycle { resumed, inactive, hidden, paused, detached };

    // What it reaches outside itself; the application's wiring fills it, tests their own.
    struct Environment {
        std::function<QCoro::Task<SystemInfoDto>()> getSystemInfo;
        std::function<std::optional<std::int64_t>()> shopId;
        // The upload driver's given-up total, and its cool-down.
        std::function<std::int64_t()> totalSyncErrorCount;
        std::function<void(std::int64_t)> setTotalSyncErrorCount;
        std::function<void()> resetCooldown;
        // "showingNotifier" and "lastTimeOpenMsg".
        std::function<std::optional<bool>()> readShowing;
        std::function<void(bool)> writeShowing;
        std::function<std::optional<QString>()> readLastTimeOpenMsg;
        std::function<void(QString)> writeLastTimeOpenMsg;
        // Re-reads the preferences from disk and answers "requireLogoutFlag".
        std::function<QCoro::Task<bool>()> requireLogoutFlag;
        // The "Thông báo hệ thống" notice with the text, then sign-out; false when no screen
        // could show it (nothing happened).
        std::function<QCoro::Task<bool>(QString text)> showSessionEnded;
        std::function<QString()> deviceCode;
        std::function<void()> stopSound;
        std::function<void()> syncStock;
        std::function<void()> syncClock;
        std::function<void()> pauseClockRetry;
    };

    static SystemService& instance();
    // Replaces the process-wide service (the application's wiring, tests); null restores it.
    static void installInstance(SystemService* service);

    SystemService();
    explicit SystemService(Environment env);
    ~SystemService() override;

    void setEnvironment(Environment env) { env_ = std::move(env); }

    QCoro::Task<void> initSystemService();
    void stop();
    void hideMessage();
    void didChangeAppLifecycleState(Lifecycle state);

    bool isInitialized() const { return initialized_; }
    bool isShowing() const { return showing_; }
    const EmergencyDto& emergency() const { return emergency_; }
    bool isRecoveryTimerActive() const;
    bool isPollTimerActive() const;

signals:
    void showingChanged(bool showing);
    void emergencyChanged();

private:
    QCoro::Task<void> getSystemInfo();
    void handleNonUpdatePush();
    void showMessage();
    bool shouldShowNotification();
    void startPollTimer();
    void startRecoveryTimer();
    void onPollTick();
    QCoro::Task<void> pollTick();
    void onRecoveryTick();
    QCoro::Task<void> checkLoginSessionEnded();
    bool applies() const;
    void setShowing(bool showing);

    Environment env_;
    EmergencyDto emergency_ = EmergencyDto::defaultValue();
    QList<AppInfoDto> apps_;
    std::unique_ptr<ClockTimer> pollTimer_;
    std::unique_ptr<ClockTimer> recoveryTimer_;
    bool initialized_ = false;
    bool showing_ = false;
    bool checkingSession_ = false;
    std::int64_t recoveryInterval_ = 0;
};
