#include "data/entities/order/order_money.h"

#include <atomic>
#include <cmath>

#include "common/utils/double_text.h"

namespace {
std::atomic<int> orderMoneyDecimals{2};
}  // namespace

namespace OrderMoney {

void setCurrencyDecimals(int decimals) {
    orderMoneyDecimals = decimals < 0 ? 0 : decimals;
}

int currencyDecimals() {
    return orderMoneyDecimals;
}

double precise(double value) {
    return precise(value, currencyDecimals());
}

double precise(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    return DoubleText::parseDouble(DoubleText::fixed(value, decimals)).value_or(value);
}

}  // namespace OrderMoney
