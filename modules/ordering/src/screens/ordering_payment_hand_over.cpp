#include "ordering/screens/ordering_payment_hand_over.h"

namespace {
OrderingPaymentHandOver::Maker& paymentArgumentsMaker() {
    static OrderingPaymentHandOver::Maker maker;
    return maker;
}
}  // namespace

void OrderingPaymentHandOver::setArgumentsMaker(Maker maker) {
    paymentArgumentsMaker() = std::move(maker);
}

QVariant OrderingPaymentHandOver::arguments(const OrderingPaymentRequest& request) {
    if (const auto& maker = paymentArgumentsMaker()) return maker(request);
    return QVariant::fromValue(request);
}
