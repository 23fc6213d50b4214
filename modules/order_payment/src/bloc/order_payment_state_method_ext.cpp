#include "order_payment/bloc/order_payment_state_method_ext.h"

#include <cmath>
#include <set>

#include "common/utils/number_format_utils.h"
#include "order_payment/bloc/order_payment_state.h"

QList<double> OrderPaymentStateMethodExt::returnListHintMoney(const OrderPaymentState& state) {
    const double remain = precise(state.remainAmount());
    if (remain <= 0 || state.denominations.isEmpty()) return {};
    // Zero or negative notes would divide by zero or suggest less than is due.
    const std::set<double> notes = [&] {
        std::set<double> out;
        for (double d : state.denominations) {
            if (d > 0) out.insert(d);
        }
        return out;
    }();
    std::set<double> amounts;
    for (double note : notes) {
        const double suggested = precise(std::ceil(remain / note) * note);
        if (suggested >= remain) amounts.insert(suggested);
    }
    QList<double> answer;
    for (double amount : amounts) {
        if (answer.size() == kMaxHintMoney) break;
        answer << amount;
    }
    return answer;
}
