#pragma once

#include <QDateTime>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "data/entities/order/external_order_notification.h"

class ClockTimer;
namespace QCoro {
template <typename T>
class Task;
}

// One running countdown before an order is confirmed on its own.
struct ExternalOrderAutoConfirmCountdown {
    static constexpr std::chrono::milliseconds kDuration{3000};
    QString orderId;
    QDateTime startedAt;

    std::chrono::milliseconds remainingAt(const QDateTime& time) const;
    double progressAt(const QDateTime& time) const;
    bool operator==(const ExternalOrderAutoConfirmCountdown&) const = default;
};

// Confirms the online orders that the shop's rules let through, three seconds after first seeing
// them, so the cashier still sees the alert and may act first. Only the device chosen for it runs
// the countdowns; a failed confirmation puts the alert back and is not tried again on its own.
class ExternalOrderAutoConfirmCoordinator : public QObject {
    Q_OBJECT
public:
    struct Environment {
        // Calls back on every change of the stored alerts; the connection ends the watch.
        std::function<QMetaObject::Connection(QObject* context, std::function<void()> onChange)>
            watch;
        // The alerts that pass the watch rule, newest first.
        std::function<QList<ExternalOrderNotification>()> loadWatched;
        std::function<std::optional<ExternalOrderNotification>(const QString& orderId)> loadById;
        std::function<void(const ExternalOrderNotification&)> storeNotification;
        std::function<bool(const ExternalOrderNotification&)> isAutoConfirmable;
        std::function<bool(const QString& orderId)> isProcessing;
        // Confirms without a loading layer, as the automatic source; true on success.
        std::function<QCoro::Task<bool>(QString orderId)> confirmOrder;
        // Whether this device counts down at all (a handheld leaves it to its till).
        std::function<bool()> runsOnThisDevice;
    };

    explicit ExternalOrderAutoConfirmCoordinator(Environment environment,
                                                 QObject* parent = nullptr);
    ~ExternalOrderAutoConfirmCoordinator() override;

    static bool shouldWatchNotification(const ExternalOrderNotification& notification);

    void start();
    void syncNotifications(const QList<ExternalOrderNotification>& list);
    // Syncs again with the last query's rows; nothing before the first of them.
    void refresh();
    void stop(const QString& orderId);
    QCoro::Task<bool> confirmNow(ExternalOrderNotification notification);
    void dispose();

    const std::map<QString, ExternalOrderAutoConfirmCountdown>& countdowns() const {
        return countdowns_;
    }
    bool isStarted() const { return static_cast<bool>(subscription_); }

signals:
    void countdownsChanged();

private:
    void schedule(const ExternalOrderNotification& notification);
    QCoro::Task<void> confirmScheduled(QString orderId);
    void reshow(const QString& orderId);
    void setCountdowns(std::map<QString, ExternalOrderAutoConfirmCountdown> next);
    void onStoreChanged();

    Environment env_;
    std::map<QString, ExternalOrderAutoConfirmCountdown> countdowns_;
    std::map<QString, std::unique_ptr<ClockTimer>> timers_;
    QSet<QString> attempted_;
    QMetaObject::Connection subscription_;
    std::unique_ptr<ClockTimer> debounce_;
    bool hasQueried_ = false;
    bool disposed_ = false;
};
