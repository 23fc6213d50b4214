#pragma once

#include "common/utils/text_input_formatter.h"

// Upper case without Vietnamese diacritics (đ and Đ become D), spaces kept: for names that
// must travel as plain ASCII, such as a bank account's name.
class DiacriticsTextFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const override;
};
