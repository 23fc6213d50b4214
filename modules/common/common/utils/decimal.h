#pragma once

#include <gmpxx.h>

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

#include "common/enums/number_enums.h"

// An exact decimal number (an exact fraction underneath) for the sums the order engine must
// get exactly right. Money itself is a double; values enter here through their shortest text
// (0.1 is exactly 0.1) and leave through precise() or toDouble().
class Decimal {
public:
    Decimal() = default;
    Decimal(std::int64_t value) : q_(static_cast<long>(value)) {}
    Decimal(int value) : q_(value) {}
    explicit Decimal(mpq_class value) : q_(std::move(value)) { q_.canonicalize(); }

    // Through the double's shortest round-trip text; NaN and infinities throw std::domain_error.
    static Decimal fromDouble(double value);
    // "12", "-1.005", ".5", "1e3"; null for anything else.
    static std::optional<Decimal> tryParse(QStringView text);
    // numerator / denominator; a zero denominator throws std::domain_error.
    static Decimal fraction(std::int64_t numerator, std::int64_t denominator);

    Decimal operator-() const { return Decimal(mpq_class(-q_)); }
    Decimal operator+(const Decimal& o) const { return Decimal(mpq_class(q_ + o.q_)); }
    Decimal operator-(const Decimal& o) const { return Decimal(mpq_class(q_ - o.q_)); }
    Decimal operator*(const Decimal& o) const { return Decimal(mpq_class(q_ * o.q_)); }
    // Exact; division by zero throws std::domain_error.
    Decimal operator/(const Decimal& o) const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    bool operator==(const Decimal& o) const { return q_ == o.q_; }
    std::strong_ordering operator<=>(const Decimal& o) const;

    bool isInteger() const { return q_.get_den() == 1; }
    int sign() const { return sgn(q_); }
    double toDouble() const;
    const mpq_class& rational() const { return q_; }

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
    mpq_class q_{0};
};

inline Decimal toDec(std::int64_t value) {
    return Decimal(value);
}
inline Decimal toDec(double value) {
    return Decimal::fromDouble(value);
}
