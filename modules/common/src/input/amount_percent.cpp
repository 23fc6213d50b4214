#include "common/input/amount_percent.h"

#include "common/utils/number_format_utils.h"

double AmountPercent::convert(double n, bool toPercent, double baseAmount) {
    double out = 0;
    if (toPercent) {
        out = baseAmount == 0 ? 0 : n * 100 / baseAmount;
    } else {
        out = n * baseAmount / 100;
    }
    return precise(out);
}

double AmountPercent::readAmount(const QString& text) {
    return NumberFormatUtils::parseDouble(text).value_or(0);
}

bool AmountPercent::withinPercentLimit(const QString& text, bool isPercent) {
    return !isPercent || readAmount(text) <= 100;
}
