#pragma once

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

#include "data/entities/order/external_order_notification.h"
#include "external_order/external_order_auto_confirm_coordinator.h"

class ClockTimer;
class ExternalOrderNotificationBloc;

// The one owner of the online-order alert for the whole run: it watches the stored alerts (each
// burst of changes debounced by 300 ms), shows or removes the popup, keeps the automatic
// confirmation running and, every minute, shows again the seen pick-ups that fall due.
class ExternalOrderNotiManager : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<QMetaObject::Connection(QObject* context, std::function<void()> onChange)>
            watch;
        std::function<QList<ExternalOrderNotification>()> loadUnshown;  // newest first
        std::function<QList<ExternalOrderNotification>(const QDateTime&, const QDateTime&)>
            loadShownInRange;
        std::function<void()> removeExpiredPickups;
        std::function<std::int64_t()> refreshMinutes;  // "timeRefreshExternalOrder"
        // Makes the popup's state machine and puts its view on the alert layer.
        std::function<std::unique_ptr<ExternalOrderNotificationBloc>()> createPopup;
        // Takes the popup's view off the alert layer.
        std::function<void()> removePopupView;
        // The coordinator's surroundings.
        std::function<ExternalOrderAutoConfirmCoordinator::Environment()> coordinatorEnvironment;
    };

    explicit ExternalOrderNotiManager(Environment environment, QObject* parent = nullptr);
    ~ExternalOrderNotiManager() override;

    void initialize();
    void dispose();
    void remove();
    void createOverlay();
    void onChangeNotifications(const QList<ExternalOrderNotification>& list);
    void refreshCurrentNotifications();
    // The pick-up check the minute timer runs.
    void checkNotifications();

    ExternalOrderAutoConfirmCoordinator* autoConfirmCoordinator();
    ExternalOrderNotificationBloc* popup() const { return popup_.get(); }
    bool isInitialized() const { return initialized_; }

private:
    void handleNotificationsChanged(const QList<ExternalOrderNotification>& list);
    void scheduleNextMinute();

    Environment env_;
    std::unique_ptr<ExternalOrderNotificationBloc> popup_;
    std::unique_ptr<ExternalOrderAutoConfirmCoordinator> coordinator_;
    QMetaObject::Connection subscription_;
    std::unique_ptr<ClockTimer> debounce_;
    std::unique_ptr<ClockTimer> minuteTimer_;
    bool initialized_ = false;
};
