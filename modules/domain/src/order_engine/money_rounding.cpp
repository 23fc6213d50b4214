#include "domain/order_engine/money_rounding.h"

#include <QtGlobal>
#include <cmath>

#include "common/models/num_config.h"

MoneyRounding::MoneyRounding(const NumConfig& config)
    : places_(config.getDecimalType() == DecimalEnum::never
                  ? 0
                  : qBound(0, config.currencyNumberOfDecimalPlaces, 20)) {}

MoneyRounding MoneyRounding::withPlaces(int places) {
    return MoneyRounding(qBound(0, places, 20));
}

MoneyRounding MoneyRounding::current() {
    return MoneyRounding(NumConfig::current());
}

double MoneyRounding::of(const Decimal& value) const {
    return Money::clean(value.round(places_).toDouble());
}

double MoneyRounding::ofDouble(double value) const {
    return of(Money::dec(value));
}

namespace Money {

Decimal dec(double value) {
    if (!std::isfinite(value)) return {};
    return Decimal::fromDouble(value);
}

Decimal quotient(double a, double b) {
    if (b == 0 || !std::isfinite(a) || !std::isfinite(b)) return {};
    return dec(a / b);
}

Decimal quotient(const Decimal& a, const Decimal& b) {
    return quotient(a.toDouble(), b.toDouble());
}

double clean(double value) {
    if (!std::isfinite(value) || value == 0) return 0.0;
    return value;
}

double wholeUnits(double value) {
    return MoneyRounding::withPlaces(0).ofDouble(value);
}

}  // namespace Money
