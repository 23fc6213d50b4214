#include "printing/image/barcode_label_builder.h"

#include "data/entities/printer/printer_config.h"
#include "image/print_image_views.h"
#include "printing/image/print_blocks.h"
#include "printing/image/print_fonts.h"
#include "data/entities/catalogue/product.h"
#include "printing/model/print_data.h"
#include "printing/printer/advanced_config.h"

namespace {

struct BarcodeLabelGeometry {
    double width, height, nameSize, textSize, barWidth, barHeight, margin, bottomHeight;
};

BarcodeLabelGeometry barcodeLabelGeometry(std::int64_t typePaper) {
    switch (typePaper) {
    case 2: return {307, 228, 21, 21, 290, 110, 40, 30};
    case 3: return {189, 113, 16, 14, 175, 40, 40, -1};
    case 4: return {265, 165, 18, 16, 250, 80, 10, -1};
    case 5: return {400, 320, 23, 22, 380, 120, 40, -1};
    default: return {384, 232, 23, 22, 360, 110, 40, -1};
    }
}

PrintBlockPtr barcodeSingleLabel(const ItemData& item, const BarcodeLabelGeometry& g, bool border) {
    using namespace PrintBlocks;
    PrintTextStyle name;
    name.size = g.nameSize;
    name.align = Qt::AlignHCenter;
    name.maxLines = 2;
    name.ellipsis = true;
    PrintTextStyle small;
    small.size = g.textSize;
    small.shrinkWrap = true;
    const QString code = item.productBarcode.value_or(QString());
    PrintBlockPtr bottom = row({RowCell::natural(text(code, small)),
                                RowCell::natural(text(PrintImageViews::money(item.itemPrice), small))},
                               RowStyle{0, RowAlign::baseline, true});
    if (g.bottomHeight > 0) {
        BoxStyle fixedHeight;
        fixedHeight.height = g.bottomHeight;
        fixedHeight.align = CrossAlign::start;
        bottom = box(bottom, fixedHeight);
    }
    BoxStyle frame;
    frame.width = g.width;
    frame.height = g.height;
    frame.radius = 12;
    frame.whiteGround = true;
    frame.border = border ? 1 : 0;
    frame.padding = border ? 4 : 7;  // 5 inside a 1-unit border, 7 without one
    frame.align = CrossAlign::start;
    const double inner = g.height - 2 * (border ? 5 : 7);
    return box(column({text(item.itemName, name), flexibleSpace(),
                       padding(code128(code, g.barWidth, g.barHeight), g.margin, 0, g.margin, 0),
                       flexibleSpace(), padding(bottom, g.margin, 0, g.margin, 0)},
                      CrossAlign::center, inner),
               frame);
}

}  // namespace

PrintBlockPtr BarcodeLabelBuilder::build(const ItemData& item, const PrinterConfig& printer) {
    PrintFonts::ensureLoaded();
    const BarcodeLabelGeometry g = barcodeLabelGeometry(printer.typePaper);
    const bool border = AdvancedConfig::fromJson(printer.advancedSettings).showBorder;
    if (printer.typePaper != 4) return barcodeSingleLabel(item, g, border);
    using namespace PrintBlocks;
    BoxStyle sheet;
    sheet.width = 585;
    sheet.height = 190;
    sheet.whiteGround = true;
    sheet.align = CrossAlign::start;
    return box(padding(row({RowCell::fixed(barcodeSingleLabel(item, g, border), g.width),
                            RowCell::fixed(barcodeSingleLabel(item, g, border), g.width)},
                           RowStyle{20, RowAlign::top, false}),
                       0, 5, 0, 0),
               sheet);
}

std::optional<PrintData> createProductBarcodePrintData(const QList<Product>& products, int copies) {
    PrintData data(TypePrint::productBarcode);
    for (const Product& product : products) {
        if (!product.productBarcode || product.productBarcode->trimmed().isEmpty()) continue;
        const std::int64_t id = product.productId.value_or(0);
        for (int label = 1; label <= copies; ++label) {
            ItemData item(product.productName.value_or(QString()) + " (" + product.unitName.value_or(QString()) + ")");
            item.itemLocalId = QString::number(id) + "_barcode_" + QString::number(label);
            item.productId = id;
            item.itemPrice = item.productPrice = item.totalPrice = product.productPrice;
            item.totalSticker = copies;
            item.currentSticker = label;
            item.productBarcode = product.productBarcode;  // as stored, spaces and all
            data.items.append(item);
        }
    }
    if (data.items.isEmpty()) return std::nullopt;
    return data;
}
