#pragma once

#include <gmpxx.h>

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/enums/number_enums.h"

// An exact decimal number (an exact fraction underneath) for the sums the order engine must
// get exactly right. Money itself is a double; values enter here through their shortest text
// (0.1 is exactly 0.1) and leave through precise() or toDouble().
//
// A value whose digits fit 128 bits is kept as an integer and a count of decimals, so the sums
// and products of a recalculation run without allocating; anything larger, and every quotient
// that does not end, is a GMP fraction. Both forms give the same results.
class Decimal {
public:
    Decimal() = default;
    Decimal(std::int64_t value) : m_(value) {}
    Decimal(int value) : m_(value) {}
    explicit Decimal(mpq_class value);

    // Through the double's shortest round-trip text; NaN and infinities throw std::domain_error.
    static Decimal fromDouble(double value);
    // "12", "-1.005", ".5", "1e3"; null for anything else.
    static std::optional<Decimal> tryParse(QStringView text);
    // numerator / denominator; a zero denominator throws std::domain_error.
    static Decimal fraction(std::int64_t numerator, std::int64_t denominator);

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Exact; division by zero throws std::domain_error.
    Decimal operator/(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }
    std::strong_ordering operator<=>(const Decimal& o) const;

    bool isInteger() const;
    int sign() const;
    // The nearest double (ties to even), never -0.0.
    double toDouble() const;
    mpq_class rational() const;

    // A fraction through its nearest double and that double's shortest text (1/3 becomes
    // 0.3333333333333333): how exact fractions are brought back to a plain decimal.
    Decimal toDec() const { return fromDouble(toDouble()); }

    // Rounded to `places` decimals, halves away from zero.
    Decimal round(int places) const;
    // Rounded like money: to the money decimal places, or to a whole number when the decimal
    // mode (the money mode, or the one given) is never.
    Decimal precise(std::optional<DecimalEnum> customDecimalType = std::nullopt) const;

    // The exact decimal text when the fraction terminates ("1.01", "-3", "0.125"); otherwise
    // rounded to 20 decimals.
    QString toString() const;
    // Exactly `places` decimals, halves away from zero.
    QString toStringAsFixed(int places) const;

private:
    using Int = __int128;
    Decimal(Int mantissa, int scale) : m_(mantissa), s_(scale) {}
    static Decimal fromRational(const mpq_class& q);
    bool isBig() const { return big_ != nullptr; }
    Decimal bigRound(int places) const;

    // Small form: m_ / 10^s_ with 0 <= s_. Big form: *big_ (canonical), m_ and s_ unused.
    Int m_ = 0;
    int s_ = 0;
    std::shared_ptr<const mpq_class> big_;
};

inline Decimal toDec(std::int64_t value) {
    return Decimal(value);
}
inline Decimal toDec(double value) {
    return Decimal::fromDouble(value);
}
