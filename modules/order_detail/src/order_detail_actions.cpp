#include "order_detail/order_detail_actions.h"

#include "data/entities/order/order_info_ext.h"
#include "data/entities/order/payment_method_dto.h"

namespace OrderDetailActions {

namespace {

bool actionsPaid(const Order& order) {
    return order.paymentStatus == 2 || order.paymentStatus == 3;
}

}  // namespace

std::vector<Action> bar(const Order& order, std::optional<std::int64_t> completedStatusId) {
    const bool completed = completedStatusId && order.status == completedStatusId;
    if (completed) return {Action::share, Action::edit};
    if (OrderInfoExt::isPending(order)) return {Action::reject, Action::confirm};
    if (actionsPaid(order)) return {Action::complete};
    return {Action::pay, Action::share};
}

bool editAllowed(const Order& order, const QDateTime& now,
                 const std::function<bool(Permission)>& isGranted) {
    if (!order.paidDate || order.paidDate->isEmpty()) return false;
    const QDateTime paid =
        QDateTime::fromString(*order.paidDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!paid.isValid()) return false;
    const bool thirtyDays = isGranted(Permission::changePaidOrderFund30Days);
    if (paid.date() == now.date() &&
        (isGranted(Permission::changePaidOrderFundSameDay) || thirtyDays)) {
        return true;
    }
    return paid < now && paid > now.addDays(-30) && thirtyDays;
}

bool editable(const Order& order) {
    for (const PaymentMethodDto& payment : OrderPaymentMethodExt::getPaymentMethods(order)) {
        if (payment.customerTreatmentCardId > 0) return false;
    }
    return !order.isTopup();
}

std::vector<Action> prints(const Order& order, bool isCashier, bool mayReprintBill) {
    if (order.status == 5) return isCashier ? std::vector<Action>{Action::printBill} : std::vector<Action>{};
    const std::int64_t channel = order.channelId.value_or(0);
    if (order.status == 0 && (channel == 2 || channel == 49)) return {};
    const bool debt = OrderInfoExt::isDebt(order);
    if (isCashier && (actionsPaid(order) || debt) && !order.isTopup() && mayReprintBill) {
        return {debt ? Action::printDebtReceipt : Action::printBill};
    }
    return {};
}

Permission rejectPermission(const Order& order) {
    return actionsPaid(order) ? Permission::editCancelOrderAfterPrintPayment
                              : Permission::cancelUnpaidOrder;
}

}  // namespace OrderDetailActions
