#include "shifts/cash_denomination_count.h"

#include <algorithm>

const QList<double>& CashDenominationCount::defaultDenominations() {
    static const QList<double> notes{500000, 200000, 100000, 50000, 20000,
                                     10000,  5000,   2000,   1000};
    return notes;
}

CashDenominationCount::CashDenominationCount(QList<double> denominations)
    : denominations_(std::move(denominations)) {
    if (denominations_.isEmpty()) denominations_ = defaultDenominations();
    std::sort(denominations_.begin(), denominations_.end(), std::greater<double>());
}

void CashDenominationCount::setCount(double denomination, double count) {
    if (!denominations_.contains(denomination)) return;
    counts_[denomination] = std::max(0.0, count);
}

double CashDenominationCount::total() const {
    double sum = 0;
    for (auto it = counts_.begin(); it != counts_.end(); ++it) sum += it.key() * it.value();
    return sum;
}
