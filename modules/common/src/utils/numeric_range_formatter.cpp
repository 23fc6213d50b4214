#include "common/utils/numeric_range_formatter.h"

#include "common/models/num_config.h"
#include "common/utils/double_text.h"
#include "common/utils/number_format_utils.h"

namespace {

// A bound written as a real number ("100.0") in the shop's decimal separator, so that the
// field's own reader gives the bound back whatever the separators are.
QString rangeBoundText(double bound) {
    QString text = DoubleText::shortest(bound);
    const QString separator = NumConfig::current().decimalSeparator;
    if (!separator.isEmpty()) text.replace(QLatin1Char('.'), separator);
    return text;
}

}  // namespace

TextEditingValue NumericRangeFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                         const TextEditingValue& newValue) const {
    if (newValue.text.isEmpty()) return newValue;
    const std::optional<double> number = NumberFormatUtils::parseDouble(newValue.text);
    if (!number) return withTextKeepingSelection(oldValue, QStringLiteral("0"));
    if (*number < min_) return withTextKeepingSelection(newValue, rangeBoundText(min_));
    if (*number > max_) return withTextKeepingSelection(newValue, rangeBoundText(max_));
    return newValue;
}
