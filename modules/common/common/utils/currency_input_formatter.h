#pragma once

#include <QString>

#include "common/utils/text_input_formatter.h"

// The grouping of a money field: thousands and decimal separators.
enum class ThousandSeparator {
    Comma,
    Period,
    Space,
    SpaceAndPeriodMantissa,
    SpaceAndCommaMantissa
};
enum class ShorteningPolicy {
    NoShortening,
    RoundToThousands,
    RoundToMillions,
    RoundToBillions,
    RoundToTrillions,
    Automatic
};

QString thousandSeparatorOf(ThousandSeparator kind);
QString decimalSeparatorOf(ThousandSeparator kind);

// A typed text reduced to a plain number text with "." as the decimal point; `separator` is the
// decimal separator it was typed with ("1.234,5" with "," gives "1234.5").
QString toNumericString(const QString& text, const QString& separator);

// A number text written in the grouping with exactly `decimalPlaces` decimals (cut, not
// rounded): "1234567.891" -> "1,234,567.89"; "" -> "0.00".
QString toCurrencyString(const QString& value, int decimalPlaces, ThousandSeparator kind,
                         ShorteningPolicy shorteningPolicy = ShorteningPolicy::NoShortening);

// Groups digits while the user types, keeps a fixed number of decimals after the decimal
// separator, refuses characters that cannot belong to a number and keeps the caret where the
// user expects it (typing the separator jumps over the existing one; erasing it is refused).
class CurrencyInputFormatter : public TextInputFormatter {
public:
    explicit CurrencyInputFormatter(ThousandSeparator kind = ThousandSeparator::Comma,
                                    int decimalPlaces = 2)
        : kind_(kind), decimalPlaces_(std::max(0, decimalPlaces)) {}

    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const override;

    ThousandSeparator kind() const { return kind_; }
    int decimalPlaces() const { return decimalPlaces_; }

private:
    ThousandSeparator kind_;
    int decimalPlaces_;
};
