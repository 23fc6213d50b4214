#include "composite/order/cancel_order_action.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

#include "common/controls/bars/c_app_bar_action.h"
#include "common/controls/dialogs/view_utils.h"
#include "common/enums/permission.h"
#include "common/services/log_utils.h"
#include "common/session/user_manager.h"
#include "composite/order/order_dialogs.h"
#include "data/entities/order/order_info_ext.h"
#include "resources/s.h"

CancelOrderAction::CancelOrderAction(Order order, std::function<void()> onCancelled, Ports ports)
    : order_(std::move(order)), onCancelled_(std::move(onCancelled)), ports_(std::move(ports)) {}

CancelOrderAction::~CancelOrderAction() = default;

bool CancelOrderAction::holds(Permission permission) const {
    if (ports_.has) return ports_.has(permission);
    return UserManager::instance().has(permission);
}

bool CancelOrderAction::isShown() const {
    const std::int64_t status = order_.status.value_or(0);
    if (status == 5 || status == 8 || order_.sourceType.value_or(0) == 2) return false;
    bool lacks = false;
    if (status == 9 && !holds(Permission::editCancelOrderAfterPrintPayment)) lacks = true;
    if (order_.paymentStatus == 0 && !holds(Permission::cancelUnpaidOrder)) lacks = true;
    if (order_.paymentStatus != 0 && !holds(Permission::editCancelOrderAfterPrintPayment)) lacks = true;
    const bool approval = ports_.approvalEnabled && ports_.approvalEnabled();
    return !lacks || approval;
}

CAppBarAction* CancelOrderAction::makeButton(QWidget* context) {
    if (!isShown()) return nullptr;
    QPointer<QWidget> ctx(context);
    return CAppBarAction::label(S::current().cancelOrderShort(), [this, ctx] { tap(ctx); });
}

void CancelOrderAction::tap(QWidget* context) {
    if (running_) return;
    runGuarded(
        [](CancelOrderAction* self, QWidget* ctx) -> QCoro::Task<void> { co_await self->run(ctx); }(
            this, context),
        "CancelOrderAction.tap");
}

QCoro::Task<bool> CancelOrderAction::verifyRight(QWidget* context) {
    const std::int64_t status = order_.status.value_or(0);
    if (status != 9 && order_.paymentStatus == 0) {
        if (holds(Permission::cancelUnpaidOrder)) co_return true;
        ViewUtils::showToastError(S::current().doNotHavePermission());
        co_return false;
    }
    if (holds(Permission::editCancelOrderAfterPrintPayment)) co_return true;
    if (ports_.approvalEnabled && ports_.approvalEnabled() && ports_.verifyApproval) {
        const bool passed = co_await ports_.verifyApproval(context);
        if (passed) co_return true;
    }
    ViewUtils::showToastError(S::current().noPermissionCancelOrder());
    co_return false;
}

QCoro::Task<bool> CancelOrderAction::run(QWidget* context) {
    if (running_) co_return false;
    // Held from the tap on: the steps below await dialogs and the network.
    running_ = true;
    QPointer<QWidget> ctx(context);
    bool cancelled = false;
    try {
        const bool allowed = co_await verifyRight(context);
        std::optional<QString> reason;
        if (allowed && ctx && ports_.askReason) {
            reason = co_await ports_.askReason(ctx);
        } else if (allowed && ctx) {
            reason = co_await CancelReasonDialog::show(ctx);
        }
        if (allowed && reason && ctx) {
            const std::int64_t status = order_.status.value_or(0);
            const bool partner = OrderInfoExt::usesPartnerOrderFlow(order_) ||
                                 OrderInfoExt::usesPartnerDeliveryFlow(order_);
            const std::optional<std::int64_t> completed =
                ports_.completedStatusId ? ports_.completedStatusId() : std::nullopt;
            if (status == 6) {
                ViewUtils::showToastError(S::current().cannotCancelDeliveringOrder());
            } else if (partner && (!completed || status != *completed)) {
                ViewUtils::showToastError(S::current().pleaseCompleteOrderBeforeAction());
            } else {
                ViewUtils::showLoading(ctx);
                try {
                    co_await ports_.cancelOrder(order_.localId, *reason, order_.shopId);
                    cancelled = true;
                } catch (...) {
                    LogUtils::error(std::current_exception(), {}, {.show = false});
                }
                ViewUtils::closeLoading();
            }
        }
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    if (cancelled && onCancelled_) onCancelled_();
    co_return cancelled;
}
