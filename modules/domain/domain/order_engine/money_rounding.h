#pragma once

#include "common/utils/decimal.h"

struct NumConfig;

// The one arithmetic contract for money in the order engine. Amounts are doubles; a double
// enters exact arithmetic through its shortest text (0.1 is exactly 0.1), sums, differences and
// products are exact, quotients are taken as doubles and brought back through their text, and a
// result leaves through one of the two rounding entry points below. Halves go away from zero;
// a shop whose money shows no decimals rounds to whole units.
//
// A double is rounded as the decimal its shortest text shows, not by the binary fraction it
// holds: 1.005 (stored a hair below 1.005) rounds to 1.01, exactly as the decimal 1.005 does, so
// an amount rounds the same whichever side of a formula it was produced on.
class MoneyRounding {
public:
    explicit MoneyRounding(const NumConfig& config);
    // Rounds to `places` decimals (0 for whole units).
    static MoneyRounding withPlaces(int places);
    // From NumConfig::current(): for values outside a recalculation context.
    static MoneyRounding current();

    int places() const { return places_; }

    Decimal round(const Decimal& value) const { return value.round(places_); }
    // Rounded and made a double; never -0.0.
    double of(const Decimal& value) const;
    double ofDouble(double value) const;

private:
    explicit MoneyRounding(int places) : places_(places) {}
    int places_ = 2;
};

namespace Money {

// A stored amount as an exact decimal; a value that is no number (a damaged record) counts as
// 0 rather than stopping the arithmetic.
Decimal dec(double value);
// The quotient a / b evaluated as a double and read back exactly; 0 when b is 0 or either side
// is no number, so no amount ever becomes NaN or infinite.
Decimal quotient(double a, double b);
Decimal quotient(const Decimal& a, const Decimal& b);
// The double for storing and sending: -0.0 and non-numbers become 0.
double clean(double value);
// Rounded half away from zero to whole units (the dong).
double wholeUnits(double value);

}  // namespace Money
