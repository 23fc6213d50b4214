#pragma once

#include "printing/image/print_block.h"

struct PrintData;
struct ShiftTransferData;

// The shift hand-over report's fixed layout (no template changes it): heading, times and people,
// the overview, the cash drawer, one block per fund, the optional best-seller and stock checks,
// the sales by unit, category and product, other information and the signature area. Sections
// are numbered in Roman numerals in print order; a section left out takes no number.
class ShiftTemplateBuilder {
public:
    static bool handles(const PrintData& data);
    static PrintBlockPtr build(const PrintData& data);
    static PrintBlockPtr build(const ShiftTransferData& data);

    // 1 to 3999 in Roman numerals; any other number in decimal digits.
    static QString romanNumber(int number);
};
