#include "common/utils/number_format_utils.h"

#include <cmath>

#include "common/models/num_config.h"
#include "common/utils/app_constants.h"
#include "common/utils/double_text.h"
#include "common/utils/parse_utils.h"

namespace {

// Puts the separator before every third digit from the right, never at the front nor between
// a leading "-" and the first digit.
QString numberFormatGroup(const QString& whole, const QString& separator) {
    if (separator.isEmpty()) return whole;
    const bool negative = whole.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(whole).mid(negative ? 1 : 0);
    QString out;
    out.reserve(whole.size() + whole.size() / 3 * separator.size());
    if (negative) out += QLatin1Char('-');
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

// The text form of a whole double without a point ("1234", "-5", "0" for -0.0).
QString numberFormatWhole(double d) {
    return DoubleText::fixed(d, 0);
}

std::optional<double> numberFormatParseClean(QString text, const NumConfig& cfg) {
    if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String(",")) {
        return std::nullopt;
    }
    if (!cfg.thousandsSeparator.isEmpty()) text.remove(cfg.thousandsSeparator);
    if (!cfg.decimalSeparator.isEmpty()) {
        const qsizetype at = text.indexOf(cfg.decimalSeparator);
        if (at >= 0) text.replace(at, cfg.decimalSeparator.size(), QStringLiteral("."));
    }
    if (!cfg.currencyUnit.isEmpty()) {
        const qsizetype at = text.indexOf(cfg.currencyUnit);
        if (at >= 0) text.remove(at, cfg.currencyUnit.size());
    }
    text = text.trimmed();
    double multiplier = 1;
    for (const auto& letter : AppConstants::letters) {
        const QLatin1Char l(letter.letter);
        if (text.endsWith(l)) {
            text.remove(text.indexOf(l), 1);
            multiplier = double(letter.threshold);
            break;
        }
    }
    const std::optional<double> v = DoubleText::parseDouble(text);
    if (!v) return std::nullopt;
    return *v * multiplier;
}

}  // namespace

QString NumberFormatUtils::format(double value, const NumberFormatOptions& o) {
    const NumConfig& cfg = NumConfig::current();
    if (!std::isfinite(value)) value = 0;  // callers do not pass them; keep the text sane
    int places = o.isCurrency ? cfg.currencyNumberOfDecimalPlaces : cfg.numberOfDecimalPlaces;
    if (o.customFractionDigits) places = *o.customFractionDigits;
    places = qBound(0, places, 20);
    QString mode = o.isCurrency ? cfg.currencyDecimal : cfg.decimal;
    if (o.customDecimalType) mode = enumKey(*o.customDecimalType);

    QString text;
    QString letter;
    double signValue = value;
    if (cfg.displayReducePrice == 1 && o.isReduce && o.isCurrency) {
        const double magnitude = std::fabs(value);
        for (const auto& l : AppConstants::letters) {
            if (double(l.threshold) <= magnitude) {
                signValue = value / double(l.threshold);
                letter = QLatin1Char(l.letter);
                break;
            }
        }
        text = trimZero(signValue, places);
        text.replace(QLatin1Char('.'), cfg.decimalSeparator);
    } else {
        const QString fixedText = DoubleText::fixed(value, places);
        if (mode == QLatin1String("never")) {
            // Rounded once, straight to a whole number: 2.499 shows 2, not 2.50 and then 3.
            text = DoubleText::fixed(value, 0);
        } else if (mode == QLatin1String("not-zero")) {
            const double d = DoubleText::parseDouble(fixedText).value_or(0);
            text = (d != std::trunc(d)) ? DoubleText::shortest(d) : numberFormatWhole(d);
        } else {
            text = fixedText;
        }
        text.replace(QLatin1Char('.'), cfg.decimalSeparator);
        const qsizetype at =
            cfg.decimalSeparator.isEmpty() ? -1 : text.indexOf(cfg.decimalSeparator);
        const QString whole = at < 0 ? text : text.left(at);
        const QString fraction = at < 0 ? QString() : text.mid(at);
        text = numberFormatGroup(whole, cfg.thousandsSeparator) + fraction;
    }
    if (o.showPositiveSign && signValue > 0) text.prepend(QLatin1Char('+'));
    if (o.isCurrency && cfg.displayCurrencyUnit == 1 && o.showUnit) {
        return cfg.isLeft ? cfg.currencyUnit + text + letter : text + letter + cfg.currencyUnit;
    }
    return text + letter;
}

QString NumberFormatUtils::format(std::optional<double> value, const NumberFormatOptions& o) {
    return format(value.value_or(0.0), o);
}

QString NumberFormatUtils::format(const QString& value, const NumberFormatOptions& o) {
    return format(DoubleText::parseDouble(value).value_or(0.0), o);
}

QString NumberFormatUtils::formatInput(double value, bool isCurrency,
                                       std::optional<DecimalEnum> customDecimalType) {
    NumberFormatOptions options;
    options.isCurrency = isCurrency;
    options.isReduce = false;
    options.showUnit = false;
    options.customDecimalType = customDecimalType;
    return format(value, options);
}

QString NumberFormatUtils::formatPercent(double value, double total, bool round) {
    if (value == 0) return QStringLiteral("0%");
    double ratio = value / total * 100;
    if (std::isinf(ratio)) return QString();
    if (round) ratio = std::round(ratio);
    NumberFormatOptions options;
    options.isCurrency = false;
    options.customDecimalType = DecimalEnum::notZero;
    options.customFractionDigits = 2;
    return format(ratio, options) + QLatin1Char('%');
}

std::optional<double> NumberFormatUtils::parseDouble(const QString& text) {
    return numberFormatParseClean(text, NumConfig::current());
}

std::optional<double> NumberFormatUtils::parseDouble(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    return parseDouble(QString::fromStdString(value.get<std::string>()));
}

std::optional<std::int64_t> NumberFormatUtils::parseInt(const QString& text) {
    const std::optional<double> v = numberFormatParseClean(text, NumConfig::current());
    if (!v) return std::nullopt;
    return DoubleText::truncateToInt(*v);
}

std::optional<std::int64_t> NumberFormatUtils::parseInt(const Json& value) {
    if (value.is_number_integer()) return ParseUtils::getInt(value);
    if (value.is_number_float()) return DoubleText::truncateToInt(value.get<double>());
    if (!value.is_string()) return std::nullopt;
    return parseInt(QString::fromStdString(value.get<std::string>()));
}

QString trimZero(double value, int fractionDigits) {
    QString text = DoubleText::fixed(value, qBound(0, fractionDigits, 20));
    if (!text.contains(QLatin1Char('.'))) return text;
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char('0')) --end;
    if (end > 0 && text[end - 1] == QLatin1Char('.')) --end;
    text.truncate(end);
    return text;
}

double precise(double value) {
    const NumConfig& cfg = NumConfig::current();
    const int places = decimalEnumFromKey(cfg.currencyDecimal) == DecimalEnum::never
                           ? 0
                           : qBound(0, cfg.currencyNumberOfDecimalPlaces, 20);
    return DoubleText::parseDouble(DoubleText::fixed(value, places)).value_or(value);
}
