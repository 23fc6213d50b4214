#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// How numbers are written and read as text everywhere in the system, so that a value written by
// one part reads back the same in another (stored JSON, receipts, request parameters).
class DoubleText {
public:
    // The shortest decimal text that reads back to the same double, always with a point or an
    // exponent: "1.0", "0.1", "1234.5", "1e+21", "1.5e-7", "-0.0", "NaN", "Infinity".
    static QString shortest(double value);

    // The exact binary value rounded to `digits` decimals, halves away from zero: 2.5 -> "3",
    // 0.125 -> "0.13", 1.005 -> "1.00" (the stored value lies below 1.005). A result that
    // rounds to zero carries no minus sign.
    static QString fixed(double value, int digits);

    // A floating text: optional blanks, optional sign, digits with an optional point and
    // fraction and optional exponent, or "NaN" / "Infinity", optional blanks.
    static std::optional<double> parseDouble(QStringView text);

    // A whole-number text: optional blanks, optional sign, decimal digits or "0x" and hex
    // digits, optional blanks; null when it does not fit in 64 bits.
    static std::optional<std::int64_t> parseInt(QStringView text);

    // A double truncated toward zero, or null when it is not finite or does not fit in 64 bits.
    static std::optional<std::int64_t> truncateToInt(double value);
};
