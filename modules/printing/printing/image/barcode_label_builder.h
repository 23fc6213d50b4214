#pragma once

#include "printing/image/print_block.h"

#include <QList>
#include <optional>

struct ItemData;
struct PrintData;
struct PrinterConfig;
struct Product;

// The print data of price labels: one line per label, `copies` labels per product that has a
// barcode (not blank), numbered 1 to copies; none when no label results.
std::optional<PrintData> createProductBarcodePrintData(const QList<Product>& products, int copies);

// The picture of one product price label: name, Code 128 barcode, and the barcode text beside
// the price, sized by the printer's label; on 22 x 76 rolls two equal labels side by side.
class BarcodeLabelBuilder {
public:
    static PrintBlockPtr build(const ItemData& item, const PrinterConfig& printer);
};
