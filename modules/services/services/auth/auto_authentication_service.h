#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "data/entities/device/order_code_setting_dto.h"

class ClockTimer;

// Locks the screen behind the re-authentication page: after a period without taps, after an
// order is saved or paid, and on demand. The signed-in device's order-code settings decide
// which of the automatic locks apply. A lock is pending from the moment its page opens until
// the user has re-authenticated; the preference "showLockScreen" carries a pending lock across
// a restart so that the home page can open it again.
//
// At most one re-authentication page is open at a time: a request while one is open is
// ignored, so a lock can never be stacked on a lock. Without a window to open the page on, a
// lock does nothing (and the inactivity timer waits for the next tap).
//
// UI thread only. The inactivity timer runs on Clock, so tests drive it with a ManualClock.
class AutoAuthenticationService : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kDefaultInactivity{10};
    static constexpr const char* kTapListenerPrefix = "auto_auth_";

    // What the service reaches outside itself; tests replace it.
    struct Environment {
        // The signed-in device's settings; none when no device is signed in.
        std::function<std::optional<OrderCodeSettingDto>()> loginDeviceSettings;
        // Opens the re-authentication page, which runs `onAuthenticated` once the user has
        // proved who they are; false when there is no window to open it on.
        std::function<bool(std::function<void()> onAuthenticated)> openLockPage;
        std::function<void(const QString& name, std::function<void()> action)> addTapListener;
        std::function<void(const QString& name)> removeTapListener;
        // "showLockScreen".
        std::function<bool()> readLockPending;
        std::function<void(bool pending)> writeLockPending;
    };
    // The settings from the login device and "showLockScreen" from the preferences; the page
    // and the taps belong to the window layer, which hands them in through setWindowHooks.
    static Environment standardEnvironment();

    // The process-wide service, made on first use with the standard environment.
    static AutoAuthenticationService& instance();

    explicit AutoAuthenticationService(Environment environment);
    ~AutoAuthenticationService() override;

    // The window layer's page opener and tap registry (the logic layer links no widgets).
    void setWindowHooks(std::function<bool(std::function<void()>)> openLockPage,
                        std::function<void(const QString&, std::function<void()>)> addTapListener,
                        std::function<void(const QString&)> removeTapListener);

    // Re-reads the signed-in device's settings (nothing without one) and starts or stops the
    // inactivity lock accordingly.
    void refresh();
    // After an order was saved or paid: locks when the device asks for it.
    void triggerAutoAuthenticationAfterSaveOrPay();
    // Locks now (the lock button; the home page when a lock was pending at start).
    void lockScreen();
    // Sign-out: stops the timer and the tap listener and forgets the settings and the open lock.
    void dispose();

    bool isEnabled() const { return enabled_; }
    bool isLockInProgress() const { return lockInProgress_; }
    bool isLockPending() const;
    std::chrono::seconds inactivityPeriod() const { return period_; }
    // The registered tap listener's name, empty when not listening.
    QString tapListenerKey() const { return tapListenerKey_; }

private:
    void restartTimer();
    void stopListening();
    void performAutoLogout();
    // Opens the page unless one is open; `restartTimerAfter` restarts the inactivity timer
    // once the user is back.
    bool openLock(bool restartTimerAfter);

    Environment env_;
    std::unique_ptr<ClockTimer> timer_;
    std::chrono::seconds period_ = kDefaultInactivity;
    bool enabled_ = false;
    bool lockInProgress_ = false;
    QString tapListenerKey_;
    // Bumped by dispose, so that a page opened before a sign-out cannot unlock the next session.
    quint64 generation_ = 0;
};
