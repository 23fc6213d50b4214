#pragma once

#include <QList>

struct OrderPaymentState;

// Readings of the checkout state that the payment-method panels show.
struct OrderPaymentStateMethodExt {
    static constexpr int kMaxHintMoney = 5;
    // The cash amounts the customer is likely to hand over for what is still to pay: for each
    // banknote value, the remainder rounded up to a multiple of it. Ascending, without repeats,
    // at most five; empty when nothing is left to pay or the currency has no banknote list.
    static QList<double> returnListHintMoney(const OrderPaymentState& state);
};
