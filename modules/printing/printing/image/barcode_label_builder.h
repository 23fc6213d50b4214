#pragma once

#include "printing/image/print_block.h"

struct ItemData;
struct PrinterConfig;

// The picture of one product price label: name, Code 128 barcode, and the barcode text beside
// the price, sized by the printer's label; on 22 x 76 rolls two equal labels side by side.
class BarcodeLabelBuilder {
public:
    static PrintBlockPtr build(const ItemData& item, const PrinterConfig& printer);
};
