#include "common/utils/decimal.h"

#include <cmath>
#include <stdexcept>

#include "common/models/num_config.h"
#include "common/utils/double_text.h"

namespace {

mpz_class decimalPow10(int n) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return p;
}

// round(q * 10^places) with halves away from zero, as an integer.
mpz_class decimalScaledRound(const mpq_class& q, int places) {
    mpq_class scaled = q * mpq_class(decimalPow10(places));
    const bool negative = sgn(scaled) < 0;
    if (negative) scaled = -scaled;
    // floor(x + 1/2) on the magnitude.
    mpq_class shifted = scaled + mpq_class(1, 2);
    mpz_class out;
    mpz_fdiv_q(out.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
    return negative ? mpz_class(-out) : out;
}

QString decimalFixedText(const mpz_class& scaled, int places) {
    const bool negative = sgn(scaled) < 0;
    QString digits = QString::fromStdString(mpz_class(abs(scaled)).get_str());
    if (places > 0 && digits.size() <= places) {
        digits.prepend(QString(places + 1 - digits.size(), QLatin1Char('0')));
    }
    QString out = (negative ? QStringLiteral("-") : QString());
    if (places == 0) return out + digits;
    return out + digits.left(digits.size() - places) + QLatin1Char('.') + digits.right(places);
}

}  // namespace

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) throw std::domain_error("Decimal from a non-finite double");
    return *tryParse(DoubleText::shortest(value));
}

std::optional<Decimal> Decimal::tryParse(QStringView text) {
    const QString t = text.trimmed().toString();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    QString digits;
    int fractionDigits = 0;
    bool seenPoint = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
            if (seenPoint) ++fractionDigits;
        } else if (c == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (digits.isEmpty()) return std::nullopt;
    long exponent = 0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        bool ok = false;
        exponent = t.mid(i + 1).toLong(&ok);
        if (!ok || std::labs(exponent) > 100000) return std::nullopt;
        i = t.size();
    }
    if (i != t.size()) return std::nullopt;
    mpz_class num(digits.toStdString(), 10);
    if (negative) num = -num;
    const long shift = exponent - fractionDigits;
    mpq_class q(num);
    if (shift > 0) q *= mpq_class(decimalPow10(int(shift)));
    if (shift < 0) q /= mpq_class(decimalPow10(int(-shift)));
    return Decimal(q);
}

Decimal Decimal::fraction(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) throw std::domain_error("Decimal fraction with a zero denominator");
    return Decimal(numerator) / Decimal(denominator);
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (sgn(o.q_) == 0) throw std::domain_error("Decimal division by zero");
    return Decimal(mpq_class(q_ / o.q_));
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    const int c = cmp(q_, o.q_);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

double Decimal::toDouble() const {
    if (sgn(q_) == 0) return 0.0;
    // mpq_get_d truncates; 40 significant digits read back by the double reader round right.
    const mpf_class f(q_, 512);
    mp_exp_t exponent = 0;
    std::string digits = f.get_str(exponent, 10, 40);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    const QString text = (negative ? QStringLiteral("-0.") : QStringLiteral("0.")) +
                         QString::fromStdString(digits) + QLatin1Char('e') +
                         QString::number(long(exponent));
    return DoubleText::parseDouble(text).value_or(q_.get_d());
}

Decimal Decimal::round(int places) const {
    places = qMax(0, places);
    return Decimal(mpq_class(decimalScaledRound(q_, places), decimalPow10(places)));
}

Decimal Decimal::precise(std::optional<DecimalEnum> customDecimalType) const {
    const NumConfig& cfg = NumConfig::current();
    const DecimalEnum mode = customDecimalType.value_or(decimalEnumFromKey(cfg.currencyDecimal));
    return round(mode == DecimalEnum::never ? 0 : cfg.currencyNumberOfDecimalPlaces);
}

QString Decimal::toString() const {
    // A fraction terminates when its reduced denominator has no prime factors but 2 and 5.
    mpz_class den = q_.get_den();
    int twos = 0, fives = 0;
    while (mpz_divisible_ui_p(den.get_mpz_t(), 2)) den /= 2, ++twos;
    while (mpz_divisible_ui_p(den.get_mpz_t(), 5)) den /= 5, ++fives;
    QString text = toStringAsFixed(den == 1 ? qMax(twos, fives) : 20);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString Decimal::toStringAsFixed(int places) const {
    places = qMax(0, places);
    return decimalFixedText(decimalScaledRound(q_, places), places);
}
