#pragma once

#include "common/utils/text_input_formatter.h"

// Whole numbers grouped with the shop's thousands separator while typing. An emptied field
// shows "0"; typing over or before the lone "0" replaces it; backspace right after a separator
// removes the digit before it.
class IntegerOnlyFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const override;
};
