#pragma once

#include <QString>

#include "common/utils/number_format_utils.h"

// A quantity, count or point balance as the cart shows it: the shop's plain-number format,
// no unit and no shortening ("2.5", "3", "1,250").
inline QString cartPlainNumber(double value) {
    NumberFormatOptions plain;
    plain.isCurrency = false;
    plain.isReduce = false;
    plain.showUnit = false;
    return NumberFormatUtils::format(value, plain);
}
