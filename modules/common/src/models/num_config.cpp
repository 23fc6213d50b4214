#include "common/models/num_config.h"

#include "common/utils/parse_utils.h"

namespace {

NumConfig& numConfigCurrent() {
    static NumConfig config;
    return config;
}

int numConfigInt(const Json& options, const char* key, int fallback) {
    if (!options.contains(key)) return fallback;
    const auto v = ParseUtils::getInt(options[key]);
    return v ? int(*v) : fallback;
}

QString numConfigText(const Json& options, const char* key, const QString& fallback) {
    if (!options.contains(key)) return fallback;
    return ParseUtils::getString(options[key]).value_or(fallback);
}

}  // namespace

const NumConfig& NumConfig::current() {
    return numConfigCurrent();
}

void NumConfig::setCurrent(const NumConfig& config) {
    numConfigCurrent() = config;
}

NumConfig NumConfig::fromShopOptions(const Json& shopOptions) {
    NumConfig c;
    if (!shopOptions.is_object()) {
        c.displayCurrencyUnit = 1;
        return c;
    }
    c.displayReducePrice = numConfigInt(shopOptions, "display_reduce_price", 0);
    c.numberOfDecimalPlaces = numConfigInt(shopOptions, "number_of_decimal_places", 2);
    c.currencyUnit = numConfigText(shopOptions, "currency_unit", QStringLiteral("đ"));
    c.displayCurrencyUnit = numConfigInt(shopOptions, "display_currency_unit", 1);
    c.thousandsSeparator = numConfigText(shopOptions, "thousands_separator", QStringLiteral(","));
    c.decimalSeparator = numConfigText(shopOptions, "decimal_separator", QStringLiteral("."));
    c.decimal = numConfigText(shopOptions, "decimal", QStringLiteral("not-zero"));
    c.currencyDecimal = numConfigText(shopOptions, "currency_decimal", QStringLiteral("not-zero"));
    c.currencyNumberOfDecimalPlaces =
        numConfigInt(shopOptions, "currency_number_of_decimal_places", 2);
    if (shopOptions.contains("isLeft")) {
        c.isLeft = ParseUtils::getBool(shopOptions["isLeft"]).value_or(false);
    }
    return c;
}

QString NumConfig::patternOf(const QString& mode, int places) {
    if (mode == QLatin1String("always")) {
        return QStringLiteral("#,##0.") + QString(qMax(0, places), QLatin1Char('0'));
    }
    if (mode == QLatin1String("not-zero")) {
        return QStringLiteral("#,##0.") + QString(qMax(0, places), QLatin1Char('#'));
    }
    return QStringLiteral("#,##0");
}

QString NumConfig::separatorFormatLocale() const {
    return thousandsSeparator == QLatin1String(",") ? QStringLiteral("en_US")
                                                    : QStringLiteral("vi_VN");
}
