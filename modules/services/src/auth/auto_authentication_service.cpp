#include "services/auth/auto_authentication_service.h"

#include <QCoro/QCoroTask>

#include "common/clock.h"
#include "common/di/service_locator.h"
#include "common/services/log_utils.h"
#include "data/app_preferences.h"
#include "data/entities/device/device.h"
#include "data/pref_keys.h"
#include "domain/login_use_case.h"

AutoAuthenticationService::Environment AutoAuthenticationService::standardEnvironment() {
    Environment env;
    env.loginDeviceSettings = []() -> std::optional<OrderCodeSettingDto> {
        auto login = ServiceLocator::instance().getOrNull<LoginUseCase>();
        if (!login) return std::nullopt;
        const std::optional<Device> device = login->getLoginDevice();
        if (!device) return std::nullopt;
        return OrderCodeSettingDto::fromDevice(*device);
    };
    env.readLockPending = [] {
        auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
        return prefs && prefs->getBool(QString::fromLatin1(PrefKeys::kShowLockScreen)).value_or(false);
    };
    env.writeLockPending = [](bool pending) {
        auto prefs = ServiceLocator::instance().getOrNull<AppPreferences>();
        if (!prefs) return;
        runGuarded(
            [](std::shared_ptr<AppPreferences> p, bool value) -> QCoro::Task<void> {
                co_await p->setBool(QString::fromLatin1(PrefKeys::kShowLockScreen), value);
            }(prefs, pending),
            "AutoAuthenticationService.writeLockPending");
    };
    return env;
}

AutoAuthenticationService& AutoAuthenticationService::instance() {
    static AutoAuthenticationService* service = new AutoAuthenticationService(standardEnvironment());
    return *service;
}

AutoAuthenticationService::AutoAuthenticationService(Environment environment)
    : env_(std::move(environment)) {
    timer_ = Clock::instance().createTimer(this);
    timer_->setSingleShot(true);
    connect(timer_.get(), &ClockTimer::timeout, this, [this] { performAutoLogout(); });
}

AutoAuthenticationService::~AutoAuthenticationService() { stopListening(); }

void AutoAuthenticationService::setWindowHooks(
    std::function<bool(std::function<void()>)> openLockPage,
    std::function<void(const QString&, std::function<void()>)> addTapListener,
    std::function<void(const QString&)> removeTapListener) {
    env_.openLockPage = std::move(openLockPage);
    env_.addTapListener = std::move(addTapListener);
    env_.removeTapListener = std::move(removeTapListener);
}

bool AutoAuthenticationService::isLockPending() const {
    return env_.readLockPending && env_.readLockPending();
}

void AutoAuthenticationService::refresh() {
    const std::optional<OrderCodeSettingDto> settings =
        env_.loginDeviceSettings ? env_.loginDeviceSettings() : std::nullopt;
    if (!settings) return;
    period_ = std::chrono::seconds(settings->autoRequestLogout);
    // A period of zero or less would lock again on every tap, leaving the till unusable: such a
    // setting counts as inactivity locking off.
    enabled_ = settings->turnOnAutoRequestLogout == 1 && settings->autoRequestLogout > 0;
    if (enabled_) {
        if (tapListenerKey_.isEmpty() && env_.addTapListener) {
            tapListenerKey_ = QString::fromLatin1(kTapListenerPrefix) +
                              QString::number(Clock::instance().nowMs());
            env_.addTapListener(tapListenerKey_, [this] {
                if (enabled_) restartTimer();
            });
        }
        restartTimer();
    } else {
        stopListening();
        timer_->stop();
    }
}

void AutoAuthenticationService::restartTimer() {
    timer_->start(std::chrono::duration_cast<std::chrono::milliseconds>(period_));
}

void AutoAuthenticationService::stopListening() {
    if (tapListenerKey_.isEmpty()) return;
    if (env_.removeTapListener) env_.removeTapListener(tapListenerKey_);
    tapListenerKey_.clear();
}

void AutoAuthenticationService::performAutoLogout() {
    if (!enabled_ || lockInProgress_) return;
    openLock(true);
}

bool AutoAuthenticationService::openLock(bool restartTimerAfter) {
    if (lockInProgress_ || !env_.openLockPage) return false;
    const quint64 generation = generation_;
    lockInProgress_ = true;
    const bool opened = env_.openLockPage([this, generation, restartTimerAfter] {
        if (generation != generation_) return;
        lockInProgress_ = false;
        if (env_.writeLockPending) env_.writeLockPending(false);
        if (restartTimerAfter && enabled_) restartTimer();
    });
    if (!opened) {
        lockInProgress_ = false;
        return false;
    }
    if (env_.writeLockPending) env_.writeLockPending(true);
    return true;
}

void AutoAuthenticationService::triggerAutoAuthenticationAfterSaveOrPay() {
    const std::optional<OrderCodeSettingDto> settings =
        env_.loginDeviceSettings ? env_.loginDeviceSettings() : std::nullopt;
    if (!settings || settings->autoLogoutWhenSave != 1) return;
    openLock(false);
}

void AutoAuthenticationService::lockScreen() { openLock(false); }

void AutoAuthenticationService::dispose() {
    timer_->stop();
    stopListening();
    enabled_ = false;
    lockInProgress_ = false;
    ++generation_;
}
