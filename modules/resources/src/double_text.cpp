#include "resources/double_text.h"

#include <charconv>
#include <cmath>
#include <string>

QString doubleToText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    const double magnitude = std::fabs(value);
    char buffer[64];
    // Plain notation between 1e-6 and 1e21, exponent notation outside, as the tables expect.
    const bool plain = magnitude >= 1e-6 && magnitude < 1e21;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    if (plain) {
        if (text.find('.') == std::string::npos) text += ".0";
        return QString::fromStdString(text);
    }
    // to_chars writes "1e+21" / "1.5e-07": drop the exponent's leading zeros.
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    char sign = text[e + 1];
    std::string digits = text.substr(e + 2);
    while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
    return QString::fromStdString(mantissa + "e" + sign + digits);
}
