#include "external_order/external_order_noti_manager.h"

#include <QTimer>

#include "common/clock.h"
#include "external_order/external_order_notification_bloc.h"

namespace {
constexpr std::chrono::milliseconds kNotiDebounce{300};
}  // namespace

ExternalOrderNotiManager::ExternalOrderNotiManager(Environment environment, QObject* parent)
    : QObject(parent), env_(std::move(environment)) {}

ExternalOrderNotiManager::~ExternalOrderNotiManager() { dispose(); }

ExternalOrderAutoConfirmCoordinator* ExternalOrderNotiManager::autoConfirmCoordinator() {
    if (!coordinator_) {
        coordinator_ = std::make_unique<ExternalOrderAutoConfirmCoordinator>(
            env_.coordinatorEnvironment());
    }
    return coordinator_.get();
}

void ExternalOrderNotiManager::initialize() {
    if (initialized_) return;
    autoConfirmCoordinator()->start();
    if (!subscription_) {
        subscription_ = env_.watch(this, [this] {
            if (!debounce_) {
                debounce_ = Clock::instance().createTimer(this);
                debounce_->setSingleShot(true);
                connect(debounce_.get(), &ClockTimer::timeout, this, [this] {
                    try {
                        handleNotificationsChanged(env_.loadUnshown());
                    } catch (...) {
                        // The next change of the store tries again.
                    }
                });
            }
            debounce_->start(kNotiDebounce);
        });
    }
    const QList<ExternalOrderNotification> left = env_.loadUnshown();
    if (!left.isEmpty()) {
        createOverlay();
        onChangeNotifications(left);
    }
    checkNotifications();
    scheduleNextMinute();
    initialized_ = true;
}

void ExternalOrderNotiManager::dispose() {
    if (subscription_) QObject::disconnect(subscription_);
    subscription_ = {};
    debounce_.reset();
    remove();
    coordinator_.reset();
    minuteTimer_.reset();
    initialized_ = false;
}

void ExternalOrderNotiManager::remove() {
    if (popup_ && env_.removePopupView) env_.removePopupView();
    popup_.reset();
}

void ExternalOrderNotiManager::createOverlay() {
    if (popup_) return;
    popup_ = env_.createPopup();
}

void ExternalOrderNotiManager::onChangeNotifications(const QList<ExternalOrderNotification>& list) {
    // After the current frame; a popup removed meanwhile drops the list.
    QPointer<ExternalOrderNotiManager> self(this);
    QTimer::singleShot(0, this, [self, list] {
        if (self && self->popup_) self->popup_->onChangeNotifications(list);
    });
}

void ExternalOrderNotiManager::handleNotificationsChanged(
    const QList<ExternalOrderNotification>& list) {
    if (list.isEmpty()) {
        remove();
        return;
    }
    createOverlay();
    onChangeNotifications(list);
}

void ExternalOrderNotiManager::refreshCurrentNotifications() {
    if (coordinator_) coordinator_->refresh();
    if (popup_ && !popup_->state().notifications.isEmpty()) {
        onChangeNotifications(QList<ExternalOrderNotification>(popup_->state().notifications));
    }
}

void ExternalOrderNotiManager::checkNotifications() {
    const std::int64_t minutes = env_.refreshMinutes ? env_.refreshMinutes() : 5;
    if (minutes <= 0 || !env_.loadShownInRange) return;
    if (env_.removeExpiredPickups) env_.removeExpiredPickups();
    QDateTime start = Clock::instance().now();
    start.setTime(QTime(start.time().hour(), start.time().minute()));
    const QDateTime end = start.addSecs(minutes * 60);
    const QList<ExternalOrderNotification> due = env_.loadShownInRange(start, end);
    if (!due.isEmpty()) handleNotificationsChanged(due);
}

void ExternalOrderNotiManager::scheduleNextMinute() {
    if (!minuteTimer_) {
        minuteTimer_ = Clock::instance().createTimer(this);
        minuteTimer_->setSingleShot(true);
        connect(minuteTimer_.get(), &ClockTimer::timeout, this, [this] {
            checkNotifications();
            scheduleNextMinute();
        });
    }
    const QDateTime now = Clock::instance().now();
    QDateTime next = now;
    next.setTime(QTime(now.time().hour(), now.time().minute()));
    next = next.addSecs(60);
    minuteTimer_->start(std::chrono::milliseconds(std::max<qint64>(now.msecsTo(next), 1)));
}
