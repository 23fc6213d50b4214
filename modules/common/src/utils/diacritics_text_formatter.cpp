#include "common/utils/diacritics_text_formatter.h"

#include "common/utils/text_helpers.h"

TextEditingValue DiacriticsTextFormatter::formatEditUpdate(const TextEditingValue&,
                                                           const TextEditingValue& newValue) const {
    return withTextKeepingSelection(newValue,
                                    CommonFunc::removeDiacritics(newValue.text).toUpper());
}
