#pragma once

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "data/entities/order/order.h"

namespace QCoro {
template <typename T>
class Task;
}
class CAppBarAction;
class QWidget;
enum class Permission;

// The "Hủy đơn" action of the order-detail page: decides whether it is offered, checks the
// user's right (with a one-time approval where the shop allows it), asks for a reason and
// cancels the order. One tap runs the steps once: further taps while they run do nothing.
class CancelOrderAction {
public:
    struct Ports {
        // The signed-in user's permissions (UserManager unless given).
        std::function<bool(Permission)> has;
        // Whether one-time approvals may stand in for cancelling after a bill or a payment.
        std::function<bool()> approvalEnabled;
        // Asks for that approval; true when it passed.
        std::function<QCoro::Task<bool>(QWidget* context)> verifyApproval;
        // The reason dialog; none when closed otherwise than with "Xác nhận".
        std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> askReason;
        // The status id of the shop's completed status.
        std::function<std::optional<std::int64_t>()> completedStatusId;
        std::function<QCoro::Task<void>(QString localId, QString reason, std::int64_t shopId)>
            cancelOrder;
    };

    CancelOrderAction(Order order, std::function<void()> onCancelled, Ports ports);
    ~CancelOrderAction();

    // Hidden for a cancelled, merged or return order, and for a user without the right when no
    // approval can stand in.
    bool isShown() const;
    bool isRunning() const { return running_; }
    // The app-bar action, or nullptr when not shown. Its taps go to tap(context).
    CAppBarAction* makeButton(QWidget* context);
    void tap(QWidget* context);
    // The three steps; true when the order was cancelled.
    QCoro::Task<bool> run(QWidget* context);

private:
    QCoro::Task<bool> verifyRight(QWidget* context);
    bool holds(Permission permission) const;

    Order order_;
    std::function<void()> onCancelled_;
    Ports ports_;
    bool running_ = false;
};
