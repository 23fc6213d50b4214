#include "external_order/external_order_notification_bloc.h"

#include <QPointer>

#include <QCoro/QCoroTask>

#include "common/services/log_utils.h"
#include "common/utils/text_ref.h"
#include "data/entities/order/order.h"

namespace external_order_bloc_detail {

// Closes the loading layer on every way out of a handler.
struct LoadingScope {
    const ExternalOrderNotificationBloc::Environment& env;
    explicit LoadingScope(const ExternalOrderNotificationBloc::Environment& e) : env(e) {
        if (env.showLoading) env.showLoading();
    }
    ~LoadingScope() {
        if (env.closeLoading) env.closeLoading();
    }
};

}  // namespace external_order_bloc_detail

ExternalOrderNotificationBloc::ExternalOrderNotificationBloc(Environment environment,
                                                             QObject* parent)
    : QObject(parent), env_(std::move(environment)) {}

void ExternalOrderNotificationBloc::onChangeNotifications(
    const QList<ExternalOrderNotification>& list) {
    const auto candidateOf = [this](const ExternalOrderNotification& n) {
        return env_.isAutoConfirmable && env_.isAutoConfirmable(n);
    };
    const ExternalOrderNotification* match = nullptr;
    const ExternalOrderNotification* candidate = nullptr;
    for (const ExternalOrderNotification& n : list) {
        if (!match && state_.currentNotification && n.orderId == state_.currentNotification->orderId) {
            match = &n;
        }
        if (!candidate && candidateOf(n)) candidate = &n;
    }
    std::optional<ExternalOrderNotification> chosen;
    if (!match) {
        if (candidate) {
            chosen = *candidate;
        } else if (!list.isEmpty()) {
            chosen = list.first();
        }
    } else if (!candidateOf(*match) && candidate) {
        chosen = *candidate;
    } else {
        chosen = *match;
    }
    ExternalOrderNotificationState next{list, chosen};
    if (next == state_) return;
    state_ = std::move(next);
    emit stateChanged();
}

QCoro::Task<bool> ExternalOrderNotificationBloc::onAcceptOrder(
    ExternalOrderNotification notification, bool automatic) {
    const QString id = notification.orderId;
    if (accepting_.contains(id)) co_return false;
    accepting_.insert(id);
    QPointer<ExternalOrderNotificationBloc> self(this);
    bool confirmed = false;
    try {
        confirmed = co_await env_.confirmOrder(id, automatic);
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
    if (self) accepting_.remove(id);
    co_return confirmed;
}

QCoro::Task<void> ExternalOrderNotificationBloc::onCancelOrder(
    ExternalOrderNotification notification, QString reason, bool printCancelTicket) {
    const external_order_bloc_detail::LoadingScope loading(env_);
    try {
        if (notification.orderStatus == 6) {
            if (env_.showToastError) {
                env_.showToastError(Texts::text(
                    TextRef{"cannotCancelDeliveringOrder", "Không thể hủy đơn hàng đang giao"}));
            }
            co_return;
        }
        // The alert goes only once the server has cancelled the order: a refused cancellation
        // leaves the order waiting, and its alert must stay to say so.
        const std::optional<Order> cancelled =
            co_await env_.cancelOrder(notification.orderId, reason, notification.shopId);
        if (!cancelled) co_return;
        env_.removeNotification(notification.orderId);
        if (printCancelTicket && env_.printCancelTicket) co_await env_.printCancelTicket(*cancelled);
        if (env_.publishUpdatedOrder) env_.publishUpdatedOrder(*cancelled);
    } catch (...) {
        LogUtils::error(std::current_exception());
    }
}

QString ExternalOrderNotificationBloc::titleDisplay(const ExternalOrderNotification& n) {
    const QString code = n.orderCode.isEmpty() ? QString() : QStringLiteral("#") + n.orderCode;
    if (n.isShow) return Texts::text(TextRef{"orderCode", "Mã đơn hàng"}) + QStringLiteral(": ") + code;
    if (n.pushType != 0) return n.title;
    QString out = Texts::text(TextRef{"hasNewOrder", "Có đơn hàng mới"});
    const QString area = n.areaName.value_or(QString());
    if (!area.isEmpty()) out += QStringLiteral(" ") + area;
    return out + QStringLiteral(" ") + code;
}

QList<AlertButton> ExternalOrderNotificationBloc::buttonRow(const ExternalOrderNotification& n,
                                                            bool candidate, bool actsOnSomething) {
    if (candidate) return {AlertButton::autoAccept};
    QList<AlertButton> row;
    if (n.orderStatus == 9) row.push_back(AlertButton::payment);
    row.push_back(AlertButton::close);
    if (n.pushType == 0 && !actsOnSomething) {
        row.push_back(AlertButton::printKitchen);
    } else if (actsOnSomething) {
        row.push_back(AlertButton::reject);
        row.push_back(AlertButton::accept);
    }
    return row;
}

QString ExternalOrderNotificationBloc::autoAcceptLabel(bool actsOnSomething) {
    return (actsOnSomething ? Texts::text(TextRef{"confirm", "Xác nhận"})
                            : Texts::text(TextRef{"printKitchen", "In bếp"}))
        .toUpper();
}
