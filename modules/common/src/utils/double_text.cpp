#include "common/utils/double_text.h"

#include "resources/double_text.h"

#include <gmp.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using DoubleTextU128 = unsigned __int128;

QString doubleTextFromU128(DoubleTextU128 v) {
    if (v == 0) return QStringLiteral("0");
    char buf[48];
    int n = 0;
    while (v > 0) {
        buf[n++] = char('0' + int(v % 10));
        v /= 10;
    }
    QString out(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) out[i] = QLatin1Char(buf[n - 1 - i]);
    return out;
}

// The whole number round(|value| * 10^digits), halves away from zero, as decimal digits.
QString doubleTextScaledDigits(double absValue, int digits) {
    int exp2 = 0;
    const double frac = std::frexp(absValue, &exp2);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(frac, 53));
    exp2 -= 53;  // absValue == mantissa * 2^exp2 exactly
    const int shift = exp2 + digits;
    if (digits <= 27 && shift <= 0) {
        // Fast path: mantissa * 5^digits < 2^116 fits in 128 bits.
        DoubleTextU128 n = mantissa;
        for (int i = 0; i < digits; ++i) n *= 5;
        const int right = -shift;
        if (right == 0) return doubleTextFromU128(n);
        if (right >= 117) return QStringLiteral("0");
        const DoubleTextU128 q = n >> right;
        const DoubleTextU128 rem = n - (q << right);
        const DoubleTextU128 half = DoubleTextU128(1) << (right - 1);
        return doubleTextFromU128(rem >= half ? q + 1 : q);
    }
    mpz_t n, pow5;
    mpz_init_set_ui(n, 0);
    mpz_import(n, 1, 1, sizeof(mantissa), 0, 0, &mantissa);
    mpz_init(pow5);
    mpz_ui_pow_ui(pow5, 5, static_cast<unsigned long>(digits));
    mpz_mul(n, n, pow5);
    if (shift >= 0) {
        mpz_mul_2exp(n, n, static_cast<mp_bitcnt_t>(shift));
    } else {
        const auto right = static_cast<mp_bitcnt_t>(-shift);
        // Add half, then floor: rounds halves up on the magnitude, i.e. away from zero.
        mpz_t half;
        mpz_init_set_ui(half, 1);
        mpz_mul_2exp(half, half, right - 1);
        mpz_add(n, n, half);
        mpz_fdiv_q_2exp(n, n, right);
        mpz_clear(half);
    }
    std::string s(mpz_sizeinbase(n, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, n);
    s.resize(std::strlen(s.c_str()));
    mpz_clear(n);
    mpz_clear(pow5);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

bool doubleTextIsBlank(QChar c) {
    return c.isSpace();
}

QStringView doubleTextTrim(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && doubleTextIsBlank(text[b])) ++b;
    while (e > b && doubleTextIsBlank(text[e - 1])) --e;
    return text.mid(b, e - b);
}

}  // namespace

// One printer for the whole program: the message tables already own it.
QString DoubleText::shortest(double value) { return doubleToText(value); }

QString DoubleText::fixed(double value, int digits) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (digits < 0) digits = 0;
    QString scaled = doubleTextScaledDigits(std::fabs(value), digits);
    const bool isZero = scaled.count(QLatin1Char('0')) == scaled.size();
    if (scaled.size() <= digits)
        scaled.prepend(QString(digits + 1 - scaled.size(), QLatin1Char('0')));
    QString out;
    out.reserve(scaled.size() + 2);
    if (value < 0 && !isZero) out += QLatin1Char('-');
    if (digits == 0) {
        out += scaled;
    } else {
        out += QStringView(scaled).left(scaled.size() - digits);
        out += QLatin1Char('.');
        out += QStringView(scaled).right(digits);
    }
    return out;
}

std::optional<double> DoubleText::parseDouble(QStringView text) {
    const QStringView t = doubleTextTrim(text);
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    const QStringView body = t.mid(i);
    if (body == QLatin1String("NaN")) return std::numeric_limits<double>::quiet_NaN();
    if (body == QLatin1String("Infinity")) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    // Validate the grammar first: from_chars alone would accept forms the readers must refuse.
    std::string ascii;
    ascii.reserve(std::size_t(body.size()) + 1);
    if (negative) ascii.push_back('-');
    qsizetype j = 0;
    int intDigits = 0, fracDigits = 0;
    while (j < body.size() && body[j].isDigit() && body[j].unicode() < 128) {
        ascii.push_back(char(body[j].unicode()));
        ++j, ++intDigits;
    }
    if (j < body.size() && body[j] == QLatin1Char('.')) {
        ascii.push_back('.');
        ++j;
        while (j < body.size() && body[j].unicode() >= '0' && body[j].unicode() <= '9') {
            ascii.push_back(char(body[j].unicode()));
            ++j, ++fracDigits;
        }
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (j < body.size() && (body[j] == QLatin1Char('e') || body[j] == QLatin1Char('E'))) {
        ascii.push_back('e');
        ++j;
        if (j < body.size() && (body[j] == QLatin1Char('+') || body[j] == QLatin1Char('-'))) {
            ascii.push_back(char(body[j].unicode()));
            ++j;
        }
        int expDigits = 0;
        while (j < body.size() && body[j].unicode() >= '0' && body[j].unicode() <= '9') {
            ascii.push_back(char(body[j].unicode()));
            ++j, ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (j != body.size()) return std::nullopt;
    double out = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), out);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow reads as an infinity, underflow as zero, like any IEEE reader.
        const bool expNegative = ascii.find("e-") != std::string::npos;
        if (expNegative) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) return std::nullopt;
    return out;
}

std::optional<std::int64_t> DoubleText::parseInt(QStringView text) {
    const QStringView t = doubleTextTrim(text);
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (t.size() - i > 2 && t[i] == QLatin1Char('0') &&
        (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= t.size()) return std::nullopt;
    // Accumulate the magnitude in unsigned arithmetic and check the range at each step.
    constexpr std::uint64_t limitPositive = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t limit = negative ? limitPositive + 1 : limitPositive;
    std::uint64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        if (magnitude > (limit - std::uint64_t(d)) / std::uint64_t(base)) return std::nullopt;
        magnitude = magnitude * std::uint64_t(base) + std::uint64_t(d);
    }
    if (negative)
        return magnitude == limitPositive + 1 ? std::numeric_limits<std::int64_t>::min()
                                              : -std::int64_t(magnitude);
    return std::int64_t(magnitude);
}

std::optional<std::int64_t> DoubleText::truncateToInt(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double t = std::trunc(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (t >= 9223372036854775808.0 || t < -9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(t);
}
