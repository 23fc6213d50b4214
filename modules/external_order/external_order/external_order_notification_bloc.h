#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

#include "data/entities/order/external_order_notification.h"

struct Order;
namespace QCoro {
template <typename T>
class Task;
}

// The popup's buttons, in their row's order.
enum class AlertButton { autoAccept, payment, close, printKitchen, reject, accept };

struct ExternalOrderNotificationState {
    QList<ExternalOrderNotification> notifications;  // newest first
    std::optional<ExternalOrderNotification> currentNotification;
    bool operator==(const ExternalOrderNotificationState&) const = default;
};

// The alert popup's state: which alert is shown, and what its buttons do.
class ExternalOrderNotificationBloc : public QObject {
    Q_OBJECT
public:
    struct Environment {
        std::function<bool(const ExternalOrderNotification&)> isAutoConfirmable;
        // Confirms through the order engine (it guards against a second concurrent run).
        std::function<QCoro::Task<bool>(QString orderId, bool automatic)> confirmOrder;
        // The server's cancellation: the cancelled order, or none when it was refused.
        std::function<QCoro::Task<std::optional<Order>>(QString orderId, QString reason,
                                                        std::optional<std::int64_t> shopId)>
            cancelOrder;
        std::function<void(const QString& orderId)> removeNotification;
        std::function<QCoro::Task<void>(Order order)> printCancelTicket;
        std::function<void(const Order&)> publishUpdatedOrder;
        std::function<void(const QString&)> showToastError;
        std::function<void()> showLoading;
        std::function<void()> closeLoading;
    };

    explicit ExternalOrderNotificationBloc(Environment environment, QObject* parent = nullptr);

    const ExternalOrderNotificationState& state() const { return state_; }

    void onChangeNotifications(const QList<ExternalOrderNotification>& list);
    // A press while the same alert's confirmation runs does nothing (a double tap).
    QCoro::Task<bool> onAcceptOrder(ExternalOrderNotification notification, bool automatic);
    QCoro::Task<void> onCancelOrder(ExternalOrderNotification notification, QString reason,
                                    bool printCancelTicket);

    // The button row of an alert: a candidate for automatic confirmation gets only the automatic
    // confirm; otherwise payment while it waits for payment (9), then close, and either the
    // kitchen print (an order without a push and nothing to confirm) or reject and accept.
    // `actsOnSomething`: confirming would act on the order or its pending lines.
    static QList<AlertButton> buttonRow(const ExternalOrderNotification& notification,
                                        bool candidate, bool actsOnSomething);
    // The automatic confirm's label: "XÁC NHẬN" when confirming acts on something, else "IN BẾP".
    static QString autoAcceptLabel(bool actsOnSomething);

    // "Mã đơn hàng: #A12", the push title, or "Có đơn hàng mới [area - table] #A12".
    static QString titleDisplay(const ExternalOrderNotification& notification);

signals:
    void stateChanged();

private:
    Environment env_;
    ExternalOrderNotificationState state_;
    QSet<QString> accepting_;
};
