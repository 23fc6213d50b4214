#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/enums/number_enums.h"
#include "common/json.h"

struct NumberFormatOptions {
    bool isCurrency = true;  // money: money decimals and the unit; else plain-number decimals
    bool isReduce = true;    // allow "1.5M" when the shop shortens amounts
    bool showUnit = true;
    bool showPositiveSign = false;  // "+5đ"
    std::optional<DecimalEnum> customDecimalType;
    std::optional<int> customFractionDigits;
};

// Every number, amount and percentage shown to users is written here with the shop's number
// format (NumConfig::current()), and every typed amount is read back here.
class NumberFormatUtils {
public:
    static QString format(double value, const NumberFormatOptions& options = {});
    // A missing value writes as 0.
    static QString format(std::optional<double> value, const NumberFormatOptions& options = {});
    // A text is read as a plain floating text; anything else (such as "1,000") writes as 0.
    static QString format(const QString& value, const NumberFormatOptions& options = {});

    // What money and number fields show: no unit and no magnitude letter.
    static QString formatInput(double value, bool isCurrency = true,
                               std::optional<DecimalEnum> customDecimalType = std::nullopt);

    // value / total as a percentage with at most two decimals; the empty text when the ratio is
    // infinite (a non-zero value over a zero total).
    static QString formatPercent(double value, double total = 1, bool round = false);

    // Reads what a user typed in the shop's format ("1,234.5đ", "1.5K").
    static std::optional<double> parseDouble(const QString& text);
    static std::optional<double> parseDouble(const Json& value);
    static std::optional<std::int64_t> parseInt(const QString& text);
    static std::optional<std::int64_t> parseInt(const Json& value);
};

// At most `fractionDigits` decimals, halves away from zero, without trailing zeros:
// 10.5 -> "10.5", 10.0 -> "10", 0.125 -> "0.13".
QString trimZero(double value, int fractionDigits = 2);

// Rounded to the money decimal places, or to a whole number when the money decimal mode is
// never, halves away from zero on the exact binary value (1.005 with 2 places is 1.0).
double precise(double value);

// Null and 0 count as zero; NaN does not.
constexpr bool isNullOrZero(std::optional<double> v) {
    return !v || *v == 0;
}
constexpr bool isNotNullOrZero(std::optional<double> v) {
    return !isNullOrZero(v);
}
