#include "services/system/system_service.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include "common/clock.h"
#include "common/services/log_utils.h"
#include "common/utils/date_time_utils.h"
#include "resources/s.h"

namespace {

SystemService*& systemServiceInstalled() {
    static SystemService* installed = nullptr;
    return installed;
}

const QString kSystemLogTag = QStringLiteral("SystemService");
const QString kLastOpenFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

std::chrono::milliseconds systemSeconds(std::int64_t seconds) {
    // A zero or negative interval from the feed would spin the timer.
    return std::chrono::seconds(std::max<std::int64_t>(1, seconds));
}

}  // namespace

SystemService& SystemService::instance() {
    if (auto* installed = systemServiceInstalled()) return *installed;
    static SystemService service;
    return service;
}

void SystemService::installInstance(SystemService* service) { systemServiceInstalled() = service; }

SystemService::SystemService() = default;

SystemService::SystemService(Environment env) : env_(std::move(env)) {}

SystemService::~SystemService() = default;

bool SystemService::isRecoveryTimerActive() const { return recoveryTimer_ && recoveryTimer_->isActive(); }
bool SystemService::isPollTimerActive() const { return pollTimer_ && pollTimer_->isActive(); }

bool SystemService::applies() const {
    return emergency_.isApplyToCurrentContext(env_.shopId ? env_.shopId() : std::nullopt);
}

void SystemService::setShowing(bool showing) {
    if (showing_ == showing) return;
    showing_ = showing;
    emit showingChanged(showing);
}

QCoro::Task<void> SystemService::initSystemService() {
    if (initialized_) co_return;
    QPointer<SystemService> self = this;
    setShowing(env_.readShowing ? env_.readShowing().value_or(false) : false);
    co_await getSystemInfo();
    if (!self) co_return;
    startPollTimer();
    if (env_.syncClock) env_.syncClock();
    initialized_ = true;
}

void SystemService::stop() {
    if (!initialized_) return;
    if (pollTimer_) pollTimer_->stop();
    if (recoveryTimer_) recoveryTimer_->stop();
    if (env_.pauseClockRetry) env_.pauseClockRetry();
    initialized_ = false;
}

void SystemService::hideMessage() {
    setShowing(false);
    if (env_.writeShowing) env_.writeShowing(false);
}

QCoro::Task<void> SystemService::getSystemInfo() {
    if (!env_.getSystemInfo) co_return;
    QPointer<SystemService> self = this;
    try {
        SystemInfoDto info = co_await env_.getSystemInfo();
        if (!self) co_return;
        apps_ = info.apps;
        const std::int64_t errors = env_.totalSyncErrorCount ? env_.totalSyncErrorCount() : 0;
        emergency_ = info.emergency.copyWithRestartInfo(info.emergency.getRestartInfo(emergency_, errors));
        emit emergencyChanged();
        handleNonUpdatePush();
        showMessage();
    } catch (...) {
        // The record in force stays; the timers keep running.
        LogUtils::error(std::current_exception(), {}, LogOptions{std::nullopt, false, false});
    }
}

void SystemService::handleNonUpdatePush() {
    if (!applies()) return;
    if (emergency_.syncFlg != 1) {
        if (env_.setTotalSyncErrorCount) env_.setTotalSyncErrorCount(emergency_.maxErrCnt);
        if (recoveryTimer_) recoveryTimer_->stop();
        return;
    }
    if (emergency_.startScriptMaxCnt && !isRecoveryTimerActive()) startRecoveryTimer();
}

bool SystemService::shouldShowNotification() {
    if (!applies() || emergency_.pushType == 0) {
        hideMessage();
        return false;
    }
    const std::optional<QString> stored = env_.readLastTimeOpenMsg ? env_.readLastTimeOpenMsg() : std::nullopt;
    if (!stored) return true;
    QDateTime last = QDateTime::fromString(*stored, kLastOpenFormat);
    if (!last.isValid()) last = Clock::instance().now();
    const bool showingStored = env_.readShowing && env_.readShowing().value_or(false);
    if (!showingStored && emergency_.lastUpdate.isValid() &&
        last.secsTo(emergency_.lastUpdate) >= 1) {
        return emergency_.hasMessage();
    }
    return false;
}

void SystemService::showMessage() {
    if (!shouldShowNotification()) return;
    setShowing(true);
    if (env_.writeShowing) env_.writeShowing(true);
    if (env_.writeLastTimeOpenMsg) env_.writeLastTimeOpenMsg(emergency_.lastUpdate.toString(kLastOpenFormat));
}

void SystemService::startPollTimer() {
    if (!pollTimer_) {
        pollTimer_ = Clock::instance().createTimer(this);
        connect(pollTimer_.get(), &ClockTimer::timeout, this, &SystemService::onPollTick);
    }
    pollTimer_->start(systemSeconds(emergency_.updatedJson));
}

void SystemService::startRecoveryTimer() {
    if (!recoveryTimer_) {
        recoveryTimer_ = Clock::instance().createTimer(this);
        connect(recoveryTimer_.get(), &ClockTimer::timeout, this, &SystemService::onRecoveryTick);
    }
    recoveryInterval_ = emergency_.validSynCheck;
    recoveryTimer_->start(systemSeconds(recoveryInterval_));
}

void SystemService::onPollTick() { runGuarded(pollTick(), "SystemService.poll"); }

QCoro::Task<void> SystemService::pollTick() {
    QPointer<SystemService> self = this;
    co_await getSystemInfo();
    if (!self || !initialized_) co_return;
    if (emergency_.restartOperationTimer) {
        if (recoveryTimer_) recoveryTimer_->stop();
        startPollTimer();
    }
    if (emergency_.restartCheckMaxCntTimer && isRecoveryTimerActive()) startRecoveryTimer();
}

void SystemService::onRecoveryTick() {
    // The interval in force moved (a poll brought another check interval or shop count): the
    // timer follows it from now on. The recovery rule below holds either way.
    if (emergency_.validSynCheck != recoveryInterval_) startRecoveryTimer();
    if (!applies()) return;
    const std::int64_t errors = env_.totalSyncErrorCount ? env_.totalSyncErrorCount() : 0;
    if (errors < emergency_.maxErrCnt) return;
    if (env_.resetCooldown) env_.resetCooldown();
    if (env_.setTotalSyncErrorCount) env_.setTotalSyncErrorCount(emergency_.maxErrCnt - 1);
    if (recoveryTimer_) recoveryTimer_->stop();
}

void SystemService::didChangeAppLifecycleState(Lifecycle state) {
    if (!initialized_) return;
    switch (state) {
        case Lifecycle::resumed:
            if (env_.stopSound) env_.stopSound();
            if (!isPollTimerActive()) startPollTimer();
            runGuarded(checkLoginSessionEnded(), "SystemService.checkLoginSessionEnded");
            if (env_.syncStock) env_.syncStock();
            if (env_.syncClock) env_.syncClock();
            break;
        case Lifecycle::detached:
            if (pollTimer_) pollTimer_->stop();
            if (recoveryTimer_) recoveryTimer_->stop();
            if (env_.pauseClockRetry) env_.pauseClockRetry();
            break;
        default:
            if (env_.pauseClockRetry) env_.pauseClockRetry();
            break;
    }
}

QCoro::Task<void> SystemService::checkLoginSessionEnded() {
    if (checkingSession_ || !env_.requireLogoutFlag) co_return;
    checkingSession_ = true;
    QPointer<SystemService> self = this;
    struct Clear {
        QPointer<SystemService> self;
        ~Clear() {
            if (self) self->checkingSession_ = false;
        }
    } clear{self};
    if (!co_await env_.requireLogoutFlag()) co_return;
    if (!self || !env_.showSessionEnded) co_return;
    const QString text = S::current().deviceLoggedInElsewhere(env_.deviceCode ? env_.deviceCode() : QString());
    co_await env_.showSessionEnded(text);
}
