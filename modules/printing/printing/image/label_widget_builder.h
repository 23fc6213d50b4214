#pragma once

#include "printing/image/print_block.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

struct AdvancedConfig;
struct ItemData;
struct PrintData;
struct PrinterConfig;

// What a sticker reads besides its print data: the catalogue's product and unit codes (for the
// dispenser QR), the version line's switch and the program's version.
struct LabelImageEnvironment {
    std::function<std::optional<QString>(std::int64_t productId)> productCode;
    std::function<std::optional<QString>(std::int64_t unitId)> unitCode;
    bool printVersion = true;
    QString appVersion;

    static LabelImageEnvironment standard();
};

// The picture of one sticker for label printers in image mode: the standard sticker, filled row
// by row only while the label has room, or the dispenser sticker with its QR of order, product,
// unit and topping codes. One unit of the tree is one printer dot.
class LabelWidgetBuilder {
public:
    static PrintBlockPtr build(const PrintData& data, const PrinterConfig& printer,
                               const LabelImageEnvironment& environment);
    static PrintBlockPtr build(const PrintData& data, const PrinterConfig& printer);

    // The label's width in dots for a sticker size id.
    static double labelWidth(std::int64_t typePaper);
    static QString dispenserQrData(const PrintData& data, const ItemData& item,
                                   const AdvancedConfig& settings,
                                   const LabelImageEnvironment& environment);
    // The unit price of the line: toppings, price, its share of discount, surcharge and of a
    // tax added on top.
    static QString unitPrice(const ItemData& item, const PrintData& data);
};
