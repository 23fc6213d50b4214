#pragma once

#include <optional>

// The stepping rule of the quantity counter. Steps are summed exactly (as decimals) and the sum
// is brought back to the nearest double with 10 decimals, so 0.2 + 0.1 is 0.3 and not
// 0.30000000000000004.
class CounterSteps {
public:
    // x written with 10 decimals and read back.
    static double normalizeStepValue(double x);
    // value ± step (an absent value counts as 0), exact and normalised.
    static double increment(std::optional<double> value, double step);
    static double decrement(std::optional<double> value, double step);
    // A step or typed target is allowed when the counter is enabled and the target lies within
    // [min, max] (no upper bound without max).
    static bool isAllowed(double target, double min, std::optional<double> max, bool enable);
};
