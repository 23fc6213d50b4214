#include "ordering/app_bar/ordering_app_bar_rules.h"

#include "data/entities/order/order.h"
#include "data/entities/order/payment_method_dto.h"

namespace OrderingAppBarRules {

Permission editPermission(const Order& order) {
    return order.status.value_or(0) == 9 ? Permission::editCancelOrderAfterPrintPayment
                                         : Permission::addEditOrder;
}

QString badgeText(std::int64_t count) {
    if (count <= 0) return {};
    if (count >= 10) return QStringLiteral("9+");
    return QString::number(count);
}

bool isLaundry(std::optional<std::int64_t> businessAreas) { return businessAreas == 8; }

double discountBase(const Order& order) {
    double paid = 0;
    for (const PaymentMethodDto& line : OrderPaymentMethodExt::getPaymentMethods(order))
        paid += line.pay;
    return order.total - paid;
}

MoreMenuEntries moreMenu(const MoreMenuInputs& in) {
    MoreMenuEntries out;
    out.discount = in.mayDiscountSurcharge || in.discountByOneTimeCode;
    out.surcharge = in.mayDiscountSurcharge;
    out.tax = in.typeTaxCalculation == 1 && !in.houseHoldTax;
    out.saveOnly = !in.atCounter;
    out.orderHistory = in.atCounter && !in.laundry;
    out.shift = in.atCounter && in.cashierDevice && !in.laundry;
    out.provisionalBill = in.atCounter;
    return out;
}

std::vector<std::optional<CommissionDetail>> policyChoices(
    const std::vector<CommissionDetail>& retail, const std::vector<CommissionDetail>& channel) {
    std::vector<std::optional<CommissionDetail>> out{std::nullopt};
    for (const CommissionDetail& list : retail) out.emplace_back(list);
    for (const CommissionDetail& list : channel) out.emplace_back(list);
    return out;
}

}  // namespace OrderingAppBarRules
