#pragma once

#include "common/utils/text_input_formatter.h"

// Keeps a typed number within [min, max]: a number outside is replaced by the bound, written
// with the shop's decimal separator so that it reads back as the bound ("100.0", or "100,0"
// where "." groups thousands); text that is no number becomes "0".
class NumericRangeFormatter : public TextInputFormatter {
public:
    NumericRangeFormatter(double min, double max) : min_(min), max_(max) {}

    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const override;

private:
    double min_;
    double max_;
};
