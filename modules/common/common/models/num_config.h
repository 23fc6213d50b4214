#pragma once

#include <QString>

#include "common/enums/number_enums.h"
#include "common/json.h"

// The shop's number and money format. One value is current for the whole program; every
// formatter, parser and money field reads NumConfig::current() anew at each use, and loading
// or editing the shop settings replaces it as a whole.
struct NumConfig {
    int displayReducePrice = 0;                  // "display_reduce_price": 1 shortens large amounts
    int numberOfDecimalPlaces = 2;               // "number_of_decimal_places"
    QString currencyUnit = QStringLiteral("đ");  // "currency_unit"
    int displayCurrencyUnit = 0;                 // "display_currency_unit": 1 shows the unit
    QString thousandsSeparator = QStringLiteral(",");      // "thousands_separator"
    QString decimalSeparator = QStringLiteral(".");        // "decimal_separator"
    QString decimal = QStringLiteral("not-zero");          // "decimal": mode of plain numbers
    QString currencyDecimal = QStringLiteral("not-zero");  // "currency_decimal": mode of money
    int currencyNumberOfDecimalPlaces = 2;                 // "currency_number_of_decimal_places"
    bool isLeft = false;                                   // "isLeft": unit before the amount

    static const NumConfig& current();
    static void setCurrent(const NumConfig& config);

    // Built from the shop settings record, with the record's own defaults for missing keys
    // (these differ from the start value only in showing the unit: "display_currency_unit" 1).
    static NumConfig fromShopOptions(const Json& shopOptions);

    // Decimal-format patterns: "#,##0" for never, "#,##0.00" for always with 2 places,
    // "#,##0.##" for not-zero with 2 places.
    static QString patternOf(const QString& mode, int places);
    QString formatNumber() const { return patternOf(decimal, numberOfDecimalPlaces); }
    QString formatNumberCurrencyWoUnit() const {
        return patternOf(currencyDecimal, currencyNumberOfDecimalPlaces);
    }
    // "en_US" when the thousands separator is ",", otherwise "vi_VN".
    QString separatorFormatLocale() const;
    DecimalEnum getDecimalType() const { return decimalEnumFromKey(currencyDecimal); }

    bool operator==(const NumConfig&) const = default;
};
