#include "common/utils/decimal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstring>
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

using DecimalInt = __int128;
constexpr int kDecimalMaxPow = 38;  // 10^38 < 2^127

constexpr DecimalInt decimalSmallPow10(int n) {
    DecimalInt p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

struct DecimalPowTable {
    DecimalInt p[kDecimalMaxPow + 1];
    constexpr DecimalPowTable() : p() {
        for (int i = 0; i <= kDecimalMaxPow; ++i) p[i] = decimalSmallPow10(i);
    }
};
constexpr DecimalPowTable kDecimalPow{};

// m * 10^n, or false when it does not fit.
bool decimalScaleUp(DecimalInt m, int n, DecimalInt& out) {
    if (n == 0) {
        out = m;
        return true;
    }
    if (n > kDecimalMaxPow) {
        out = 0;
        return m == 0;
    }
    return !__builtin_mul_overflow(m, kDecimalPow.p[n], &out);
}

mpz_class decimalMpzFromInt(DecimalInt v) {
    const bool negative = v < 0;
    unsigned __int128 u = negative ? (unsigned __int128)(-(v + 1)) + 1 : (unsigned __int128)v;
    const std::uint64_t words[2] = {std::uint64_t(u), std::uint64_t(u >> 64)};
    mpz_class z;
    mpz_import(z.get_mpz_t(), 2, -1, sizeof(std::uint64_t), 0, 0, words);
    if (negative) z = -z;
    return z;
}

// The value when it fits below 2^126 in magnitude.
std::optional<DecimalInt> decimalIntFromMpz(const mpz_class& z) {
    if (mpz_sizeinbase(z.get_mpz_t(), 2) > 125) return std::nullopt;
    std::uint64_t words[2] = {0, 0};
    size_t count = 0;
    mpz_export(words, &count, -1, sizeof(std::uint64_t), 0, 0, z.get_mpz_t());
    const DecimalInt magnitude = DecimalInt((unsigned __int128)words[0] |
                                            ((unsigned __int128)words[1] << 64));
    return sgn(z) < 0 ? -magnitude : magnitude;
}

int decimalWriteDigits(unsigned __int128 v, char* end) {
    int n = 0;
    do {
        *--end = char('0' + int(v % 10));
        v /= 10;
        ++n;
    } while (v != 0);
    return n;
}

// The text of m / 10^scale with exactly `scale` decimals.
QString decimalSmallText(DecimalInt m, int scale) {
    const bool negative = m < 0;
    const unsigned __int128 u = negative ? (unsigned __int128)(-(m + 1)) + 1 : (unsigned __int128)m;
    char buf[48];
    const int n = decimalWriteDigits(u, buf + sizeof buf);
    QString digits = QString::fromLatin1(buf + sizeof buf - n, n);
    if (scale > 0 && digits.size() <= scale)
        digits.prepend(QString(scale + 1 - digits.size(), QLatin1Char('0')));
    QString out = negative ? QStringLiteral("-") : QString();
    if (scale == 0) return out + digits;
    return out + digits.left(digits.size() - scale) + QLatin1Char('.') + digits.right(scale);
}

// m / 10^n rounded to an integer, halves away from zero.
DecimalInt decimalDivRound(DecimalInt m, int n) {
    if (n == 0) return m;
    if (n > kDecimalMaxPow) return 0;  // |m| < 1.7e38 < half of 10^39
    if (n <= 18 && m >= INT64_MIN && m <= INT64_MAX) {
        // 64-bit division: the 128-bit one is a library call.
        const std::int64_t v = std::int64_t(m), p = std::int64_t(kDecimalPow.p[n]);
        std::int64_t q = v / p;
        const std::int64_t r = v % p < 0 ? -(v % p) : v % p;
        if (r >= p - r) q += (v < 0 ? -1 : 1);
        return q;
    }
    const DecimalInt p = kDecimalPow.p[n];
    DecimalInt q = m / p;
    const DecimalInt r = m % p;
    const DecimalInt ar = r < 0 ? -r : r;
    if (ar >= p - ar) q += (m < 0 ? -1 : 1);
    return q;
}

}  // namespace

Decimal::Decimal(mpq_class value) {
    value.canonicalize();
    *this = fromRational(value);
}

Decimal Decimal::fromRational(const mpq_class& q) {
    // Small when the denominator is 2^a 5^b and the digits fit.
    const mpz_class& den = q.get_den();
    if (den == 1) {
        if (const std::optional<DecimalInt> m = decimalIntFromMpz(q.get_num())) return {*m, 0};
    } else {
        mpz_class rest = den;
        const mp_bitcnt_t twos = mpz_scan1(rest.get_mpz_t(), 0);
        mpz_fdiv_q_2exp(rest.get_mpz_t(), rest.get_mpz_t(), twos);
        unsigned long fives = 0;
        while (fives <= kDecimalMaxPow && mpz_divisible_ui_p(rest.get_mpz_t(), 5)) {
            mpz_divexact_ui(rest.get_mpz_t(), rest.get_mpz_t(), 5);
            ++fives;
        }
        const unsigned long scale = std::max<unsigned long>(twos, fives);
        if (rest == 1 && scale <= kDecimalMaxPow) {
            mpz_class factor;
            mpz_ui_pow_ui(factor.get_mpz_t(), 2, scale - twos);
            mpz_class five;
            mpz_ui_pow_ui(five.get_mpz_t(), 5, scale - fives);
            factor *= five;
            if (const std::optional<DecimalInt> m = decimalIntFromMpz(mpz_class(q.get_num() * factor)))
                return {*m, int(scale)};
        }
    }
    Decimal big;
    big.big_ = std::make_shared<const mpq_class>(q);
    return big;
}

mpq_class Decimal::rational() const {
    if (big_) return *big_;
    mpq_class q(decimalMpzFromInt(m_), decimalPow10(s_));
    q.canonicalize();
    return q;
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) throw std::domain_error("Decimal from a non-finite double");
    if (value == 0) return {};
    // Most amounts have a few decimals at most: n / 10^k that reads back as the same double is
    // its shortest text, since below 1e11 two such texts lie further apart than two doubles.
    if (std::fabs(value) < 1e11) {
        static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
        for (int k = 0; k <= 4; ++k) {
            const double scaled = std::nearbyint(value * kScale[k]);
            if (scaled / kScale[k] == value) return {DecimalInt(std::int64_t(scaled)), k};
        }
    }
    // The shortest round-trip digits, as "d.ddde±x".
    char buf[40];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::int64_t digits = 0;
    int count = 0;
    for (; p < r.ptr && *p != 'e'; ++p) {
        if (*p == '.') continue;
        digits = digits * 10 + (*p - '0');
        ++count;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
    const int shift = exponent - (count - 1);
    const DecimalInt m = negative ? -DecimalInt(digits) : DecimalInt(digits);
    if (shift <= 0) return {m, -shift};
    DecimalInt scaled = 0;
    if (decimalScaleUp(m, shift, scaled)) return {scaled, 0};
    mpz_class pow;
    mpz_ui_pow_ui(pow.get_mpz_t(), 10, static_cast<unsigned long>(shift));
    return fromRational(mpq_class(decimalMpzFromInt(m) * pow));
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
    return fromRational(q);
}

Decimal Decimal::fraction(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) throw std::domain_error("Decimal fraction with a zero denominator");
    return Decimal(numerator) / Decimal(denominator);
}

Decimal Decimal::operator-() const {
    if (big_) return Decimal(mpq_class(-*big_));
    DecimalInt negated = 0;
    if (__builtin_sub_overflow(DecimalInt(0), m_, &negated))
        return fromRational(mpq_class(-rational()));
    return {negated, s_};
}

Decimal Decimal::operator+(const Decimal& o) const {
    if (!big_ && !o.big_) {
        DecimalInt a = m_, b = o.m_, sum = 0;
        const int scale = std::max(s_, o.s_);
        if (decimalScaleUp(a, scale - s_, a) && decimalScaleUp(b, scale - o.s_, b) &&
            !__builtin_add_overflow(a, b, &sum))
            return {sum, scale};
    }
    return fromRational(mpq_class(rational() + o.rational()));
}

Decimal Decimal::operator-(const Decimal& o) const {
    if (!big_ && !o.big_) {
        DecimalInt a = m_, b = o.m_, diff = 0;
        const int scale = std::max(s_, o.s_);
        if (decimalScaleUp(a, scale - s_, a) && decimalScaleUp(b, scale - o.s_, b) &&
            !__builtin_sub_overflow(a, b, &diff))
            return {diff, scale};
    }
    return fromRational(mpq_class(rational() - o.rational()));
}

Decimal Decimal::operator*(const Decimal& o) const {
    if (!big_ && !o.big_) {
        DecimalInt product = 0;
        if (!__builtin_mul_overflow(m_, o.m_, &product)) {
            if (product == 0) return {};
            int scale = s_ + o.s_;
            // Trailing zeros go, so chains of products stay in the small form.
            if (product >= INT64_MIN && product <= INT64_MAX) {
                std::int64_t p = std::int64_t(product);
                while (scale > 0 && p % 10 == 0) p /= 10, --scale;
                product = p;
            } else {
                while (scale > 0 && product % 10 == 0) product /= 10, --scale;
            }
            if (scale <= kDecimalMaxPow) return {product, scale};
        }
    }
    return fromRational(mpq_class(rational() * o.rational()));
}

Decimal Decimal::operator/(const Decimal& o) const {
    if (o.sign() == 0) throw std::domain_error("Decimal division by zero");
    return fromRational(mpq_class(rational() / o.rational()));
}

int Decimal::sign() const {
    if (big_) return sgn(*big_);
    return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0);
}

bool Decimal::isInteger() const {
    if (big_) return big_->get_den() == 1;
    return s_ == 0 || m_ % kDecimalPow.p[s_] == 0;
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    if (!big_ && !o.big_) {
        DecimalInt a = m_, b = o.m_;
        const int scale = std::max(s_, o.s_);
        if (decimalScaleUp(a, scale - s_, a) && decimalScaleUp(b, scale - o.s_, b))
            return a <=> b;
    }
    const int c = cmp(rational(), o.rational());
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

double Decimal::toDouble() const {
    if (!big_) {
        if (m_ == 0) return 0.0;
        constexpr DecimalInt kExact = DecimalInt(1) << 53;
        // Both operands are exact doubles, so one division rounds correctly.
        if (m_ <= kExact && m_ >= -kExact && s_ <= 22)
            return double(m_) / double(kDecimalPow.p[s_ <= 22 ? s_ : 0]);
        char buf[64];
        const unsigned __int128 u =
            m_ < 0 ? (unsigned __int128)(-(m_ + 1)) + 1 : (unsigned __int128)m_;
        char* end = buf + 40;
        const int n = decimalWriteDigits(u, end);
        char* begin = end - n;
        if (m_ < 0) *--begin = '-';
        int len = int(end - begin);
        std::memmove(buf, begin, std::size_t(len));
        len += std::snprintf(buf + len, sizeof buf - std::size_t(len), "e-%d", s_);
        double out = 0;
        std::from_chars(buf, buf + len, out);
        return out;
    }
    const mpq_class& q_ = *big_;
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
    if (big_) return bigRound(places);
    if (s_ <= places) return *this;
    return {decimalDivRound(m_, s_ - places), places};
}

Decimal Decimal::bigRound(int places) const {
    return Decimal(mpq_class(decimalScaledRound(*big_, places), decimalPow10(places)));
}

Decimal Decimal::precise(std::optional<DecimalEnum> customDecimalType) const {
    const NumConfig& cfg = NumConfig::current();
    const DecimalEnum mode = customDecimalType.value_or(decimalEnumFromKey(cfg.currencyDecimal));
    return round(mode == DecimalEnum::never ? 0 : cfg.currencyNumberOfDecimalPlaces);
}

QString Decimal::toString() const {
    if (!big_) {
        QString text = decimalSmallText(m_, s_);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0'))) text.chop(1);
            if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        }
        return text;
    }
    const mpq_class& q_ = *big_;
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
    if (!big_) {
        if (s_ >= places) return decimalSmallText(decimalDivRound(m_, s_ - places), places);
        DecimalInt scaled = 0;
        if (decimalScaleUp(m_, places - s_, scaled)) return decimalSmallText(scaled, places);
    }
    return decimalFixedText(decimalScaledRound(rational(), places), places);
}
