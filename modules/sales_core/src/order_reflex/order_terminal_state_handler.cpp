#include "sales_core/order_reflex/order_terminal_state_handler.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "common/controls/dialogs/view_utils.h"
#include "common/controls/navigation/root_navigator_actions.h"
#include "data/entities/order/order.h"
#include "resources/s.h"

std::optional<TerminalStateType> OrderTerminalStateHandler::checkTerminalState(const Order& order) {
    if (order.status == 5) return TerminalStateType::cancelled;
    if (order.status == 8) return TerminalStateType::merged;
    if (order.isPaid()) return TerminalStateType::paid;
    return std::nullopt;
}

QString OrderTerminalStateHandler::message(const Order& order, TerminalStateType state) {
    const QString code = order.code.value_or(QString());
    const S s = S::current();
    switch (state) {
    case TerminalStateType::cancelled: return s.orderHasBeenCancelled(code);
    case TerminalStateType::merged: return s.orderHasBeenMerged(code);
    case TerminalStateType::paid: return s.orderHasBeenPaid(code);
    }
    return {};
}

QCoro::Task<void> OrderTerminalStateHandler::showTerminalStateDialog(
    Order order, TerminalStateType state, TerminalStateDialogConfig config) {
    QWidget* context = CommonFunc::rootNavigatorWidget();
    if (!context) co_return;
    QPointer<QWidget> opener(context);
    ViewUtils::ConfirmDialogArgs args;
    args.title = S::current().notification();
    args.message = message(order, state);
    args.yesText = S::current().exit();
    args.showNoButton = false;
    args.canDismiss = false;
    co_await ViewUtils::showConfirmDialog(context, args);
    if (opener) CommonFunc::safePopToRoute(opener, config.popToRouteName);
    if (config.onExit) config.onExit();
}
