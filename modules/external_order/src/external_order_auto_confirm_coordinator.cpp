#include "external_order/external_order_auto_confirm_coordinator.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include <algorithm>

#include "common/clock.h"
#include "common/services/log_utils.h"

namespace {
constexpr std::chrono::milliseconds kAutoConfirmDebounce{300};
}  // namespace

std::chrono::milliseconds ExternalOrderAutoConfirmCountdown::remainingAt(
    const QDateTime& time) const {
    const qint64 left = kDuration.count() - startedAt.msecsTo(time);
    return std::chrono::milliseconds(std::max<qint64>(left, 0));
}

double ExternalOrderAutoConfirmCountdown::progressAt(const QDateTime& time) const {
    const double progress = double(startedAt.msecsTo(time)) / double(kDuration.count());
    return std::clamp(progress, 0.0, 1.0);
}

ExternalOrderAutoConfirmCoordinator::ExternalOrderAutoConfirmCoordinator(Environment environment,
                                                                         QObject* parent)
    : QObject(parent), env_(std::move(environment)) {}

ExternalOrderAutoConfirmCoordinator::~ExternalOrderAutoConfirmCoordinator() { dispose(); }

bool ExternalOrderAutoConfirmCoordinator::shouldWatchNotification(
    const ExternalOrderNotification& n) {
    return n.externalAppIdentifyId > 0 &&
           (n.orderStatus == 0 || n.orderStatus == 1 || n.pushType == 0);
}

void ExternalOrderAutoConfirmCoordinator::start() {
    if (disposed_ || subscription_) return;
    // Every till that opens the home page would otherwise count down and confirm the same order.
    if (env_.runsOnThisDevice && !env_.runsOnThisDevice()) return;
    subscription_ = env_.watch(this, [this] { onStoreChanged(); });
    onStoreChanged();  // the watch answers once at once
}

void ExternalOrderAutoConfirmCoordinator::onStoreChanged() {
    if (!debounce_) {
        debounce_ = Clock::instance().createTimer(this);
        debounce_->setSingleShot(true);
        connect(debounce_.get(), &ClockTimer::timeout, this, [this] {
            hasQueried_ = true;
            syncNotifications(env_.loadWatched());
        });
    }
    debounce_->start(kAutoConfirmDebounce);
}

void ExternalOrderAutoConfirmCoordinator::syncNotifications(
    const QList<ExternalOrderNotification>& list) {
    if (disposed_) return;
    QSet<QString> watched;
    QSet<QString> eligible;
    for (const ExternalOrderNotification& n : list) {
        if (!shouldWatchNotification(n)) continue;
        watched.insert(n.orderId);
        if (!env_.isAutoConfirmable(n)) continue;
        eligible.insert(n.orderId);
        schedule(n);
    }
    std::map<QString, ExternalOrderAutoConfirmCountdown> next = countdowns_;
    bool changed = false;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (eligible.contains(it->first)) {
            ++it;
            continue;
        }
        changed = next.erase(it->first) > 0 || changed;
        it = timers_.erase(it);
    }
    if (changed) setCountdowns(std::move(next));
    for (auto it = attempted_.begin(); it != attempted_.end();) {
        if (watched.contains(*it) && eligible.contains(*it)) {
            ++it;
        } else {
            it = attempted_.erase(it);
        }
    }
}

void ExternalOrderAutoConfirmCoordinator::refresh() {
    if (!hasQueried_ || disposed_) return;
    syncNotifications(env_.loadWatched());
}

void ExternalOrderAutoConfirmCoordinator::schedule(const ExternalOrderNotification& n) {
    if (timers_.count(n.orderId) || attempted_.contains(n.orderId)) return;
    if (env_.isProcessing && env_.isProcessing(n.orderId)) return;
    auto next = countdowns_;
    next[n.orderId] = ExternalOrderAutoConfirmCountdown{n.orderId, Clock::instance().now()};
    std::unique_ptr<ClockTimer> timer = Clock::instance().createTimer(this);
    timer->setSingleShot(true);
    const QString id = n.orderId;
    connect(timer.get(), &ClockTimer::timeout, this, [this, id] {
        runGuarded(confirmScheduled(id), "ExternalOrderAutoConfirmCoordinator");
    });
    timer->start(ExternalOrderAutoConfirmCountdown::kDuration);
    timers_[id] = std::move(timer);
    setCountdowns(std::move(next));
}

QCoro::Task<void> ExternalOrderAutoConfirmCoordinator::confirmScheduled(QString orderId) {
    // The timer is not deleted from inside its own signal.
    if (auto it = timers_.find(orderId); it != timers_.end()) {
        it->second.release()->deleteLater();
        timers_.erase(it);
    }
    auto next = countdowns_;
    if (next.erase(orderId) > 0) setCountdowns(std::move(next));
    const std::optional<ExternalOrderNotification> stored = env_.loadById(orderId);
    if (!stored || !env_.isAutoConfirmable(*stored)) co_return;
    // A person confirming it right now: leave it to them instead of putting the alert back.
    if (env_.isProcessing && env_.isProcessing(orderId)) co_return;
    attempted_.insert(orderId);
    QPointer<ExternalOrderAutoConfirmCoordinator> self(this);
    const bool confirmed = co_await env_.confirmOrder(orderId);
    if (!self || disposed_) co_return;
    if (!confirmed) reshow(orderId);
}

void ExternalOrderAutoConfirmCoordinator::stop(const QString& orderId) {
    timers_.erase(orderId);
    auto next = countdowns_;
    if (next.erase(orderId) > 0) setCountdowns(std::move(next));
}

QCoro::Task<bool> ExternalOrderAutoConfirmCoordinator::confirmNow(
    ExternalOrderNotification notification) {
    const QString id = notification.orderId;
    stop(id);
    attempted_.insert(id);
    QPointer<ExternalOrderAutoConfirmCoordinator> self(this);
    const bool confirmed = co_await env_.confirmOrder(id);
    if (self && !disposed_ && !confirmed) reshow(id);
    co_return confirmed;
}

void ExternalOrderAutoConfirmCoordinator::reshow(const QString& orderId) {
    std::optional<ExternalOrderNotification> stored = env_.loadById(orderId);
    if (!stored || !env_.isAutoConfirmable(*stored)) return;
    stored->isShow = false;
    env_.storeNotification(*stored);
}

void ExternalOrderAutoConfirmCoordinator::setCountdowns(
    std::map<QString, ExternalOrderAutoConfirmCountdown> next) {
    countdowns_ = std::move(next);
    emit countdownsChanged();
}

void ExternalOrderAutoConfirmCoordinator::dispose() {
    if (disposed_) return;
    disposed_ = true;
    debounce_.reset();
    if (subscription_) QObject::disconnect(subscription_);
    subscription_ = {};
    hasQueried_ = false;
    timers_.clear();
    attempted_.clear();
    countdowns_.clear();
}
