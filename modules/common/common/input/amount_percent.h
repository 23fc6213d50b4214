#pragma once

#include <QString>

// The rules of the amount and percent entry.
class AmountPercent {
public:
    // The number that keeps the entered discount's worth when the entry switches mode:
    // to percent n × 100 / base (0 when the base is 0), to amount n × base / 100; rounded like
    // money (precise()).
    static double convert(double n, bool toPercent, double baseAmount);
    // The number a user typed in the amount field (0 when unreadable).
    static double readAmount(const QString& text);
    // In percent mode a typed number above 100 is refused; exactly 100 passes.
    static bool withinPercentLimit(const QString& text, bool isPercent);
};
