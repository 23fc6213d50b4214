#include "common/input/counter_steps.h"

#include <cmath>
#include <stdexcept>

#include "common/utils/decimal.h"

namespace {
double counterStepSum(std::optional<double> value, double step, int sign) {
    const double v = value.value_or(0);
    if (!std::isfinite(v) || !std::isfinite(step)) return v + sign * step;
    const Decimal sum = Decimal::fromDouble(v) + Decimal(sign) * Decimal::fromDouble(step);
    return sum.round(10).toDouble();
}
}  // namespace

double CounterSteps::normalizeStepValue(double x) {
    if (!std::isfinite(x)) return x;
    return Decimal::fromDouble(x).round(10).toDouble();
}

double CounterSteps::increment(std::optional<double> value, double step) {
    return counterStepSum(value, step, 1);
}

double CounterSteps::decrement(std::optional<double> value, double step) {
    return counterStepSum(value, step, -1);
}

bool CounterSteps::isAllowed(double target, double min, std::optional<double> max, bool enable) {
    return enable && target >= min && (!max || target <= *max);
}
